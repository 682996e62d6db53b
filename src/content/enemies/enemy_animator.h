#pragma once
// The animator controller of an enemy kind: states "Idle", "Run", "Swim" (water kinds),
// "Attack" and "Dead" (not for kinds that vanish in an effect), each entered from any state by
// the trigger of the same name. "Attack" sends "Throw" half-way (for spitters); "Dead" sends
// "DeathComplete" at its end (the ragdoll takes over there).
#include <memory>

#include "content/enemies/enemy_specs.h"
#include "platform/animation/animator_controller.h"

namespace wk::content {

std::shared_ptr<AnimatorController> BuildEnemyAnimator(const EnemySpec& record);

}  // namespace wk::content
