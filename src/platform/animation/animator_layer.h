#pragma once
// A layer of an animator controller as the controller keeps it: its states, the transitions
// leaving each state, the any-state transitions and the default state, with every name already
// resolved to an index so that an animator's update does no lookups.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_state.h"
#include "platform/animation/animator_transition.h"

namespace wk {

struct CompiledTransition {
  AnimatorTransition settings;
  int destination = -1;              // state index in the layer
  std::vector<int> conditionParams;  // parameter index of each condition
};

struct AnimatorLayer {
  std::string name;
  std::vector<AnimatorState> states;
  std::vector<std::vector<CompiledTransition>> transitions;  // by source state
  std::vector<CompiledTransition> anyStateTransitions;       // checked before the state's own
  int defaultState = -1;

  int FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
      if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
  }
};

}  // namespace wk
