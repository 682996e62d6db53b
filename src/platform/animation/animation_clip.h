#pragma once
// AnimationClip: a clip for legacy playback (the Animation component): a name, a length, how it
// wraps, and the events it sends. An asset, registered in the resources by path.
#include <string>
#include <vector>

#include "platform/animation/animation_event.h"

namespace wk {

// kOnce: plays to the end, then stops and rewinds; kLoop: repeats; kPingPong: forwards then
// backwards, repeating; kClampForever: holds the last pose and counts as playing until stopped.
// kDefault: the clip's own mode (a player's setting), or kOnce for a clip.
enum class WrapMode { kDefault, kOnce, kLoop, kPingPong, kClampForever };

class AnimationClip {
 public:
  // Throws std::invalid_argument for an empty name, a length not above 0 or an event outside 0 … 1.
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::kDefault,
                std::vector<AnimationEvent> events = {});

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  const std::vector<AnimationEvent>& events() const { return events_; }  // by normalised time

 private:
  std::string name_;
  float length_;
  WrapMode wrapMode_;
  std::vector<AnimationEvent> events_;
};

}  // namespace wk
