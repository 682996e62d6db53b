#include "platform/render/visibility_system.h"

#include <vector>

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

  struct Change {
    Ref<GameObject> object;
    bool visible;
  };
  std::vector<Change> changes;
  for (MeshRenderer* r : engine_.FindObjectsOfType<MeshRenderer>(true)) {
    GameObject& go = r->gameObject();
    const bool active = go.activeInHierarchy();
    const bool now = active && r->enabled() && camera && frustum.Intersects(r->bounds());
    if (now == r->visible_) continue;
    r->visible_ = now;
    if (active) changes.push_back({Ref<GameObject>(&go), now});
  }
  for (const Change& c : changes) {
    GameObject* go = c.object.get();
    if (!go || go->IsDestroying() || !go->activeInHierarchy()) continue;
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : go->GetComponents<Behaviour>()) targets.emplace_back(b);
    for (const Ref<Behaviour>& b : targets) {
      if (b) b->DispatchVisibility(c.visible);
    }
  }
}

}  // namespace wk
