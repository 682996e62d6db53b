#include "platform/render/visibility_system.h"

#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"

namespace wk {

VisibilitySystem& VisibilitySystem::Install(Engine& engine) {
  if (auto* existing = engine.GetSystem<VisibilitySystem>()) return *existing;
  return engine.AddSystem<VisibilitySystem>(engine);
}

void VisibilitySystem::Refresh() {
  const Camera* camera = Camera::Main(engine_);
  Frustum frustum;
  if (camera) frustum = camera->frustum(camera->aspect());

  changes_.clear();
  for (MeshRenderer* r : engine_.ComponentsOfType<MeshRenderer>()) {
    if (r->IsDestroying()) continue;
    GameObject& go = r->gameObject();
    if (go.IsDestroying()) continue;
    const bool active = go.activeInHierarchy();
    const bool now = active && r->enabled() && camera && frustum.Intersects(r->bounds());
    if (now == r->visible_) continue;
    r->visible_ = now;
    if (active) changes_.push_back({&go, now});
  }
  // Objects are freed only at the end of the frame, so the pointers hold through the callbacks;
  // one that a callback destroyed or deactivated is told nothing more.
  for (const Change& c : changes_) {
    GameObject* go = c.object;
    if (go->IsDestroying() || !go->activeInHierarchy()) continue;
    targets_.assign(go->behaviours().begin(), go->behaviours().end());
    for (Behaviour* b : targets_) b->DispatchVisibility(c.visible);
  }
}

}  // namespace wk
