#pragma once
// A parameter of an animator controller: the values game code writes ("SpeedY", "IsDead") and
// the triggers it fires ("Attack"), with the value an animator starts from.
#include <string>

namespace wk {

enum class AnimatorParameterType { kFloat, kInt, kBool, kTrigger };

struct AnimatorParameter {
  std::string name{};
  AnimatorParameterType type = AnimatorParameterType::kFloat;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  // bools only; a trigger always starts unset
};

}  // namespace wk
