#pragma once
// WorldPicker: pointer presses on the world's objects, one per engine (WorldPicker::Of). A press
// that does not go down on the UI casts a ray from the view camera (Camera::ViewCamera) through
// the pointer into the physics world (colliders on `layerMask`, triggers only with hitTriggers,
// as far as the camera's far plane). The nearest collider hit picks the PointerTarget on its
// object or on the nearest ancestor that has one; a hit without a target picks nothing, so
// nearer scenery shields what is behind it.
//   press on a target    its onPointerDown;
//   release              the pressed target's onPointerUp, wherever the pointer is then, and its
//                        onClick when the release hits the same target and the pointer moved less
//                        than the EventSystem's dragThreshold (a drag that orbits the camera is no
//                        click). Touches are pointers like the mouse: a tap is a click.
//   lost pointer         nothing; the press is forgotten.
// Events run where the EventSystem handles input: at the start of the frame, before the fixed
// steps, at time scale 0 too. Without a PhysicsWorld or a view camera nothing is picked.
#include <vector>

#include "platform/math/vector2.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/pointer_target.h"

namespace wk {

class Engine;

class WorldPicker : public EngineSystem {
 public:
  explicit WorldPicker(Engine& engine);
  ~WorldPicker() override;
  WorldPicker(const WorldPicker&) = delete;
  WorldPicker& operator=(const WorldPicker&) = delete;

  // The engine's picker, added (with the engine's EventSystem) if it has none.
  static WorldPicker& Of(Engine& engine);

  int layerMask = Physics::kDefaultRaycastLayers;
  bool hitTriggers = false;

  // The target under a screen point now, or null.
  PointerTarget* Pick(Vector2 screenPosition) const;

 private:
  struct Press {
    int id = 0;
    Ref<PointerTarget> target;
  };
  void OnEdge(const EventSystem::PointerEdge& edge);

  Engine& engine_;
  EventSystem& events_;
  std::vector<Press> presses_;
};

}  // namespace wk
