/*
 * Turns pointer edges from the event system into down, up and click events on objects in the
 * physics world. The constructor subscribes OnEdge, which records one press per pointer id and
 * looks it up again on release. Pick casts the ray and climbs to an ancestor, once for the press
 * and once more at the release to decide on a click.
 */
#include "platform/ui/world_picker.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"

namespace wk {

WorldPicker::WorldPicker(Engine& engine) : engine_(engine), events_(EventSystem::Of(engine)) {
  events_.pointerEdges.Add([this](const EventSystem::PointerEdge& e) { OnEdge(e); });
}

// The EventSystem was added before the picker and the engine keeps both until it goes, so the
// listener never outlives what it listens to; the event may already be gone here.
WorldPicker::~WorldPicker() = default;

WorldPicker& WorldPicker::Of(Engine& engine) {
  if (WorldPicker* p = engine.GetSystem<WorldPicker>()) return *p;
  return engine.AddSystem<WorldPicker>(engine);
}

PointerTarget* WorldPicker::Pick(Vector2 screenPosition) const {
  PhysicsWorld* world = engine_.GetSystem<PhysicsWorld>();
  const Camera* camera = Camera::ViewCamera(engine_);
  if (!world || !camera) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPosition);
  RaycastHit hit;
  const auto triggers = hitTriggers ? QueryTriggerInteraction::kCollide : QueryTriggerInteraction::kIgnore;
  if (!world->Raycast(ray.origin, ray.direction, &hit, camera->farClipPlane, layerMask, triggers)) return nullptr;
  for (Transform* t = &hit.collider->transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    // A dying object ends the climb, so the press does not fall through to a target on its parent.
    if (go.IsDestroying()) return nullptr;
    if (PointerTarget* target = go.GetComponent<PointerTarget>()) return target->IsDestroying() ? nullptr : target;
  }
  return nullptr;
}

void WorldPicker::OnEdge(const EventSystem::PointerEdge& edge) {
  if (edge.kind == EventSystem::PointerEdge::Kind::kDown) {
    // Runs before the UI check, so even a new press on the UI drops a stale one with the same id.
    std::erase_if(presses_, [&](const Press& p) { return p.id == edge.id; });
    if (edge.pressedOnUI) return;
    PointerTarget* target = Pick(edge.position);
    if (!target) return;
    presses_.push_back({edge.id, Ref<PointerTarget>(target)});
    target->onPointerDown.Raise(edge.position);
    return;
  }
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.id == edge.id; });
  if (it == presses_.end()) return;
  // Copied and erased before any event is raised, so handlers that change presses_ cannot
  // invalidate what is used below.
  Ref<PointerTarget> pressed = it->target;
  presses_.erase(it);
  if (edge.kind == EventSystem::PointerEdge::Kind::kCancel || !pressed) return;
  pressed->onPointerUp.Raise(edge.position);
  const bool still = (edge.position - edge.pressPosition).magnitude() < events_.dragThreshold;
  // Tested again because an onPointerUp handler may have destroyed the target.
  if (pressed && still && Pick(edge.position) == pressed.get()) pressed->onClick.Raise(edge.position);
}

}  // namespace wk
