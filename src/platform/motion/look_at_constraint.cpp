#include "platform/motion/look_at_constraint.h"

namespace wk {

void LookAtConstraint::Apply() {
  GameObject* t = target.get();
  if (!t || t->IsDestroying()) return;
  const Vector3 aim = t->transform().position() + offset;
  // Looking at a point on the object itself has no direction: keep the
  // rotation.
  if ((aim - transform().position()).sqrMagnitude() < 1e-10f) return;
  transform().LookAt(aim);
}

}  // namespace wk
