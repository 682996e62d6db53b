/*
 * Checks a clip on construction and sorts its events, so playback can divide by the length and
 * walk the events in time order.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wk {

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode, std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode), events_(std::move(events)) {
  if (name_.empty()) throw std::invalid_argument("an animation clip needs a name");
  if (!std::isfinite(length_) || length_ <= 0.0f) throw std::invalid_argument("animation clip '" + name_ + "' needs a length above 0");
  for (const AnimationEvent& e : events_) {
    if (e.functionName.empty()) throw std::invalid_argument("an event of clip '" + name_ + "' has no function name");
    // Negated so that NaN, which fails both comparisons, is refused as well.
    if (!(e.normalizedTime >= 0.0f && e.normalizedTime <= 1.0f)) {
      throw std::invalid_argument("event '" + e.functionName + "' of clip '" + name_ + "' is not within 0 … 1");
    }
  }
  // The stable sort keeps events with equal times in the order they were given, which is also the
  // order they are sent in.
  std::stable_sort(events_.begin(), events_.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
}

}  // namespace wk
