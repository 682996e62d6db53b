// HxPlayer: the height of the visual model inside the root (ground, flight, swimming, attack).
#include "platform/math/mathf.h"
#include "player/hx_player.h"

namespace wk {
namespace {
// Eases the visual model towards a height inside its root. The Set...Pos methods choose the
// target, and FollowTargetModelHeight closes part of the gap on each call.
constexpr float kHeightFollowRate = 10.0f;
}

void HxPlayer::SetGroundedPos(bool isForcedGround) {
  const bool acts = tuning.canFly || tuning.canChangeModelPosForSwim || tuning.canSwim || isForcedGround ||
                    (isCub && changeSwimPosForCub);
  if (!acts) return;
  // Forced ground wins over water, and a creature that cannot swim keeps the grounded height
  // there.
  targetModelYPos = isOnWater && !isForcedGround && tuning.canSwim ? tuning.swimmingYPos : tuning.groundedModelYPos;
}

void HxPlayer::SetFlyingPos() {
  if (tuning.canFly) targetModelYPos = tuning.flyingModelYPos;
}

void HxPlayer::SetAttackingPos() {
  if (tuning.canFly) targetModelYPos = tuning.attackModelYPos;
}

bool HxPlayer::FollowsTargetHeight() const {
  return tuning.canFly || tuning.canChangeModelPosForSwim || (isCub && changeSwimPosForCub);
}

void HxPlayer::FollowTargetModelHeight(float dt) {
  if (!model) return;
  Vector3 p = model->transform().localPosition();
  // With dt 0.02 the factor is 0.2, so a gap of 1.0 becomes 0.8 after one call.
  p.y = Mathf::Lerp(p.y, targetModelYPos, dt * kHeightFollowRate);
  model->transform().SetLocalPosition(p);
}

void HxPlayer::SetModelLocalY(float y) {
  if (!model) return;
  Vector3 p = model->transform().localPosition();
  p.y = y;
  model->transform().SetLocalPosition(p);
}

}  // namespace wk
