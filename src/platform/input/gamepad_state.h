#pragma once
// The first connected game controller, sampled by the host each frame. Sticks are -1..1 with
// +y up (pushed away from the player), after a small dead zone; triggers are 0..1.
#include <array>
#include <cstdint>

#include "platform/math/vector2.h"

namespace wk {

enum class GamepadButton : uint8_t {
  kSouth, kEast, kWest, kNorth,  // A B X Y on most pads
  kBack, kStart, kLeftShoulder, kRightShoulder, kLeftStick, kRightStick,
  kDpadUp, kDpadDown, kDpadLeft, kDpadRight,
  kCount
};

struct GamepadState {
  bool connected = false;
  Vector2 leftStick;
  Vector2 rightStick;
  float leftTrigger = 0.0f;
  float rightTrigger = 0.0f;
  std::array<bool, static_cast<size_t>(GamepadButton::kCount)> buttons{};

  bool Held(GamepadButton b) const { return buttons[static_cast<size_t>(b)]; }
};

}  // namespace wk
