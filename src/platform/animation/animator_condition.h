#pragma once
// One condition of a transition. Which modes a parameter accepts depends on its type:
//   float   kGreater, kLess
//   int     kGreater, kLess, kEquals, kNotEqual
//   bool    kIf (true), kIfNot (false)
//   trigger kIf (fired and not yet consumed)
// The controller rejects any other pairing when the transition is added.
#include <string>

namespace wk {

enum class AnimatorConditionMode { kIf, kIfNot, kGreater, kLess, kEquals, kNotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::kIf;
  std::string parameter{};
  float threshold = 0.0f;  // ints compare against it exactly

  static AnimatorCondition Trigger(std::string name) { return {AnimatorConditionMode::kIf, std::move(name), 0.0f}; }
  static AnimatorCondition If(std::string name) { return {AnimatorConditionMode::kIf, std::move(name), 0.0f}; }
  static AnimatorCondition IfNot(std::string name) { return {AnimatorConditionMode::kIfNot, std::move(name), 0.0f}; }
  static AnimatorCondition Greater(std::string name, float v) { return {AnimatorConditionMode::kGreater, std::move(name), v}; }
  static AnimatorCondition Less(std::string name, float v) { return {AnimatorConditionMode::kLess, std::move(name), v}; }
  static AnimatorCondition Equals(std::string name, int v) {
    return {AnimatorConditionMode::kEquals, std::move(name), static_cast<float>(v)};
  }
  static AnimatorCondition NotEqual(std::string name, int v) {
    return {AnimatorConditionMode::kNotEqual, std::move(name), static_cast<float>(v)};
  }
};

}  // namespace wk
