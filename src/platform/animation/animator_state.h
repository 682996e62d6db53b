#pragma once
// A state of an animator controller layer: a named motion of a given length that plays once
// (holding its last pose) or loops, at a speed, with the events it sends.
#include <string>
#include <vector>

#include "platform/animation/animation_event.h"

namespace wk {

struct AnimatorState {
  std::string name{};
  float length = 1.0f;  // seconds of one pass at speed 1; above 0
  bool loop = false;
  float speed = 1.0f;   // 0 or above
  std::vector<AnimationEvent> events{};
};

}  // namespace wk
