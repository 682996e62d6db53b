#pragma once
// An animation event: at a set normalised time of a state (or legacy clip) the function of that
// name is called on every behaviour of the animated object that has it in its OperationTable,
// with the event's argument if it carries one (see Behaviour::CallOperation).
#include <string>

#include "platform/scene/operation_table.h"

namespace wk {

using AnimationEventArg = OperationArg;  // none, int, float or text

struct AnimationEvent {
  float normalizedTime = 0.0f;  // 0 … 1 within one pass of the state
  std::string functionName{};
  AnimationEventArg argument{};
};

}  // namespace wk
