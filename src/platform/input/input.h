#pragma once
// Keyboard and mouse-wheel state for the current frame, filled by the host before each frame.
#include <array>
#include <cstdint>

namespace wk {

enum class Key : uint8_t {
  kNone, kEscape, kSpace, kEnter, kTab, kBackspace, kLeftShift, kRightShift, kLeftCtrl,
  kUp, kDown, kLeft, kRight,
  kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP, kQ, kR, kS, kT, kU, kV, kW, kX, kY, kZ,
  k0, k1, k2, k3, k4, k5, k6, k7, k8, k9,
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kCount
};

class InputState {
 public:
  // Host side.
  void BeginFrame() {
    down_.fill(false);
    up_.fill(false);
    scroll_ = 0.0f;
  }
  // Wheel notches turned, positive away from the user; summed until the frame ends.
  void Scroll(float notches) { scroll_ += notches; }
  void Press(Key k) {
    if (!held_[Index(k)]) down_[Index(k)] = true;
    held_[Index(k)] = true;
  }
  void Release(Key k) {
    if (held_[Index(k)]) up_[Index(k)] = true;
    held_[Index(k)] = false;
  }
  void ReleaseAll() {
    for (size_t i = 0; i < held_.size(); ++i) {
      if (held_[i]) up_[i] = true;
    }
    held_.fill(false);
  }

  // Game side.
  bool GetKeyDown(Key k) const { return down_[Index(k)]; }
  bool GetKey(Key k) const { return held_[Index(k)]; }
  bool GetKeyUp(Key k) const { return up_[Index(k)]; }
  // Wheel notches turned since the last frame.
  float mouseScrollDelta() const { return scroll_; }

 private:
  static size_t Index(Key k) { return static_cast<size_t>(k); }
  static constexpr size_t kKeys = static_cast<size_t>(Key::kCount);
  std::array<bool, kKeys> down_{};
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> up_{};
  float scroll_ = 0.0f;
};

// Static access for game code: the current engine's input.
class Input {
 public:
  static bool GetKeyDown(Key k);
  static bool GetKey(Key k);
  static bool GetKeyUp(Key k);
};

}  // namespace wk
