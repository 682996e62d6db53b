#include "platform/render/visibility_system.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace wk {

VisibilitySystem::VisibilitySystem(Engine& engine) : engine_(engine) {
  for (MeshRenderer* r : engine.ComponentsOfType<MeshRenderer>()) {
    if (r->isActiveAndEnabled() && !r->IsDestroying()) Watch(*r);
  }
}

// Renderers let go of their records as they end, which they all do before the engine's systems.
VisibilitySystem::~VisibilitySystem() = default;

VisibilitySystem& VisibilitySystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<VisibilitySystem>()) return *existing;
  return engine.AddSystem<VisibilitySystem>(engine);
}

void VisibilitySystem::TransformWatch::MarkStale(bool mesh) {
  for (size_t i : entries) {
    Entry& e = system->entries_[i];
    e.stale = true;
    e.staleMesh = e.staleMesh || mesh;
  }
}

void VisibilitySystem::Watch(MeshRenderer& r) {
  if (r.visibility_ == this) {  // switched off and on again before a pass took it out
    Entry& e = entries_[r.visibilityIndex_];
    e.live = true;
    e.stale = e.staleMesh = true;
    return;
  }
  r.visibility_ = this;
  r.visibilityIndex_ = entries_.size();
  Entry e;
  e.renderer = &r;
  e.transform = &r.transform();
  e.visible = r.visible_;
  entries_.push_back(e);
  std::unique_ptr<TransformWatch>& w = watches_[&r.transform()];
  if (!w) {
    w = std::make_unique<TransformWatch>();
    w->system = this;
    w->transform = &r.transform();
    r.transform().AddObserver(w.get());
  }
  w->renderers.push_back(&r);
  w->entries.push_back(r.visibilityIndex_);
}

void VisibilitySystem::Unwatch(MeshRenderer& r, bool told) {
  Entry& e = entries_[r.visibilityIndex_];
  e.live = false;
  e.toldWhenOff = told;
}

void VisibilitySystem::Forget(MeshRenderer& r) {
  entries_[r.visibilityIndex_].renderer = nullptr;
  StopWatching(r);
  r.visibility_ = nullptr;
  forgotten_ = true;
}

void VisibilitySystem::StopWatching(MeshRenderer& r) {
  auto it = watches_.find(&r.transform());
  if (it == watches_.end()) return;
  TransformWatch& w = *it->second;
  for (size_t i = 0; i < w.renderers.size(); ++i) {
    if (w.renderers[i] != &r) continue;
    w.renderers.erase(w.renderers.begin() + static_cast<std::ptrdiff_t>(i));
    w.entries.erase(w.entries.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (w.renderers.empty()) {
    w.transform->RemoveObserver(&w);
    watches_.erase(it);
  }
}

void VisibilitySystem::Refresh() {
  const Camera* camera = Camera::Main(engine_);
  Frustum frustum;
  if (camera) frustum = camera->frustum(camera->aspect());

  changes_.clear();
  for (Entry& e : entries_) {
    MeshRenderer* r = e.renderer;
    if (!r) continue;
    bool now = false;
    if (e.live && camera) {
      // A mesh edited in place keeps its pointer; its version tells.
      if (!e.stale && e.mesh && e.mesh->version() != e.meshVersion) e.stale = true;
      if (e.stale) {
        // A move needs only the transform and the mesh kept here; the renderer is asked for its
        // mesh again only when the object's components changed.
        if (e.staleMesh) {
          e.mesh = r->mesh();
          e.staleMesh = false;
        }
        e.bounds = MeshRenderer::WorldBoundsOf(e.mesh, *e.transform);
        e.meshVersion = e.mesh ? e.mesh->version() : 0;
        e.stale = false;
      }
      now = frustum.Intersects(e.bounds);
    }
    if (now == e.visible) {
      if (!e.live && !now) forgotten_ = true;  // off and unseen: its record goes
      continue;
    }
    GameObject& go = r->gameObject();
    if (r->IsDestroying() || go.IsDestroying()) continue;  // it tells nobody
    e.visible = now;
    r->visible_ = now;
    if (e.live || e.toldWhenOff) changes_.push_back({&go, now});
    if (!e.live) forgotten_ = true;
  }
  if (forgotten_) Compact();
  // Objects are freed only at the end of the frame, so the pointers hold through the callbacks;
  // one that a callback destroyed or deactivated is told nothing more.
  for (const Change& c : changes_) {
    GameObject* go = c.object;
    if (go->IsDestroying() || !go->activeInHierarchy()) continue;
    targets_.assign(go->behaviours().begin(), go->behaviours().end());
    for (Behaviour* b : targets_) b->DispatchVisibility(c.visible);
  }
}

void VisibilitySystem::Compact() {
  forgotten_ = false;
  size_t kept = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.renderer) continue;
    if (!e.live && !e.visible) {  // switched off and now unseen: nothing left to decide
      StopWatching(*e.renderer);
      e.renderer->visibility_ = nullptr;
      continue;
    }
    e.renderer->visibilityIndex_ = kept;
    entries_[kept++] = e;
  }
  entries_.resize(kept);
  for (auto& [transform, w] : watches_) {
    for (size_t i = 0; i < w->renderers.size(); ++i) w->entries[i] = w->renderers[i]->visibilityIndex_;
  }
}

}  // namespace wk
