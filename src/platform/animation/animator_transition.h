#pragma once
// A transition to `destination`, from one state or from any state of the layer.
//   It can start when every condition holds and, with an exit time, once the source state has
//   reached `exitTime` (normalised). On a looping state an exit time below 1 is met once per
//   loop, in the update that crosses it; otherwise it is met from that time on.
//   A transition needs an exit time or at least one condition.
//   It lasts `duration` seconds of animator time; the destination starts at `offset`
//   (normalised). Starting it consumes the triggers among its conditions.
//   An any-state transition ignores the current state being its own destination unless
//   `canTransitionToSelf` is set.
#include <string>
#include <vector>

#include "platform/animation/animator_condition.h"

namespace wk {

struct AnimatorTransition {
  std::string destination{};
  std::vector<AnimatorCondition> conditions{};
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  float offset = 0.0f;
  bool canTransitionToSelf = false;
};

}  // namespace wk
