/*
 * Hangs an enemy on a carrier so that its reference point, rather than its origin, meets the
 * parent's position.
 */
#include "enemies/enemy_eat_transform.h"

#include "platform/scene/transform.h"

namespace wk {

void EnemyEatTransform::Awake() {
  if (pickUpRefPoint) refPointOriginalPos = pickUpRefPoint->transform().localPosition();
}

void EnemyEatTransform::SetPickUpPosition(Transform* parent) {
  transform().SetParent(parent);
  if (!pickUpRefPoint) {
    transform().SetLocalPosition(Vector3::zero());
    return;
  }
  Transform& ref = pickUpRefPoint->transform();
  ref.SetLocalPosition(refPointOriginalPos);
  transform().SetLocalEulerAngles({0.0f, kCarriedYaw, 0.0f});
  // Measured after the yaw is set, since turning changes it. With an offset of (0, 1, 0) and a
  // parent at (5, 2, 0), the enemy goes to (5, 1, 0).
  const Vector3 off = ref.position() - transform().position();
  if (parent) ref.SetPosition(parent->position());
  transform().SetPosition(ref.position() - off);
}

}  // namespace wk
