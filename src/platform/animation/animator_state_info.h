#pragma once
// What an animator reports about the state playing on a layer (or the one it is moving to).
// An empty info (no controller, no such layer, no next state) matches no name and has length 0.
#include <string>
#include <string_view>

namespace wk {

struct AnimatorStateInfo {
  std::string name;       // the state's name; empty for an empty info
  std::string layerName;
  // Normalised time since the state was entered: the integer part counts completed passes,
  // and a state that does not loop keeps counting past 1 while it holds its last pose.
  float normalizedTime = 0.0f;
  float length = 0.0f;    // seconds of one pass at the state's speed (length / speed)
  float speed = 1.0f;
  bool loop = false;

  // True for the state's name or its full path "Layer.State".
  bool IsName(std::string_view n) const {
    if (name.empty()) return false;
    if (n == name) return true;
    return n.size() == layerName.size() + 1 + name.size() && n.substr(0, layerName.size()) == layerName &&
           n[layerName.size()] == '.' && n.substr(layerName.size() + 1) == name;
  }
};

}  // namespace wk
