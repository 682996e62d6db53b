#pragma once
// The animator controller of a player creature: the locomotion states driven by "SpeedY",
// "IsInWater" and "IsInAir", the one-shot actions fired by triggers, and the animation events
// the creature's PlayerModel relays (AttackComplete, Throw, JumpComplete, EatComplete,
// HowlComplete, DeathComplete, FireBreathComplete).
#include <memory>

#include "content/creatures/creature_spec.h"
#include "platform/animation/animator_controller.h"

namespace wk::content {

std::shared_ptr<AnimatorController> BuildPlayerAnimator(const CreatureSpec& record);

}  // namespace wk::content
