#pragma once
// EnemyEatTransform: on an edible enemy — the pose it takes when eaten or carried, the point the
// carrier holds (`pickUpRefPoint`), and whether it may be eaten now.
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class EnemyEatTransform : public Behaviour {
 public:
  static constexpr float kCarriedYaw = 270.0f;

  Vector3 eatPosition;
  Vector3 eatRotation;
  Ref<GameObject> pickUpRefPoint;
  Vector3 refPointOriginalPos;  // remembered at creation
  bool canBeEaten = true;

  bool CanBeEaten() const { return canBeEaten; }
  void SetCanBeEaten(bool b) { canBeEaten = b; }
  // Makes the enemy a child of `parent`, held at the reference point (or at its origin).
  void SetPickUpPosition(Transform* parent);

 protected:
  void Awake() override;
};

}  // namespace wk
