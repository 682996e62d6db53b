#pragma once
// Food: something the creature can eat or carry — a food item placed in the world, and every
// carcass (an enemy killed with rewards gets one). Carrying switches its physics off; dropping
// puts it back on the ground below. It raises onFoodEaten when it is destroyed.
#include "platform/events/event.h"
#include "platform/scene/behaviour.h"

namespace wk {

class BoxCollider;
class Rigidbody;
class SphereCollider;

class Food : public Behaviour {
 public:
  static constexpr float kDropRayLift = 10.0f;

  Event<> onFoodEaten;

  // Colliders off and the body kinematic while carried.
  void Pick();
  // Colliders on, the body dynamic, and the item on the ground below it (itself not counted).
  void Drop();
  // Eaten: its minimap marker goes.
  void EatFood();
  // Ownership is asked of the room's network online; offline there is nothing to ask.
  void RequestOwnership() {}  // Seam: networked food asks the room for its ownership here.

  bool isPicked() const { return picked_; }

 protected:
  void Awake() override;
  void OnDestroy() override { onFoodEaten.Raise(); }

 private:
  Ref<BoxCollider> myBoxCollider;
  Ref<SphereCollider> mySphereCollider;
  Ref<Rigidbody> myRigidbody;
  bool picked_ = false;
};

}  // namespace wk
