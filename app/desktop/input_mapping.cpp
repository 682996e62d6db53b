/*
 * Turns SDL key codes, mouse, finger and wheel events and gamepad readings into the engine's own
 * values. The functions keep no state between calls: events go in one at a time, and a gamepad is
 * sampled as a whole. Pointer positions share one rule, pixels with y growing upwards, which is
 * why the window size is passed in. Stick and trigger readings both go through StickAxis, so they
 * share its dead zone.
 */
#include "desktop/input_mapping.h"

#include <algorithm>
#include <cmath>

namespace wk::desktop {
namespace {
// As a fraction of full travel: raw values up to about 4915 of 32767 read as 0.
constexpr float kDeadZone = 0.15f;

// Buttons other than right and middle, such as the side buttons, count as the left one.
int MouseId(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_RIGHT: return PointerEvent::kMouseRight;
    case SDL_BUTTON_MIDDLE: return PointerEvent::kMouseMiddle;
    default: return PointerEvent::kMouseLeft;
  }
}

// With a height of 720, y = 0 at the top becomes 720 and y = 700 becomes 20.
float FlipY(float y, int height) { return static_cast<float>(height) - y; }
}  // namespace

// The three ranges are mapped by offset, so Key must list its letters, digits 1 to 9 and function
// keys consecutively and in SDL's order. Keys without a counterpart give kNone.
Key KeyFromScancode(SDL_Scancode code) {
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    return static_cast<Key>(static_cast<int>(Key::kA) + (code - SDL_SCANCODE_A));
  }
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    return static_cast<Key>(static_cast<int>(Key::k1) + (code - SDL_SCANCODE_1));
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    return static_cast<Key>(static_cast<int>(Key::kF1) + (code - SDL_SCANCODE_F1));
  }
  switch (code) {
    // SDL places 0 after 9, outside the range handled above.
    case SDL_SCANCODE_0: return Key::k0;
    case SDL_SCANCODE_ESCAPE: return Key::kEscape;
    case SDL_SCANCODE_AC_BACK: return Key::kEscape;  // the back key of phones and remotes
    case SDL_SCANCODE_SPACE: return Key::kSpace;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::kEnter;
    case SDL_SCANCODE_TAB: return Key::kTab;
    case SDL_SCANCODE_BACKSPACE: return Key::kBackspace;
    case SDL_SCANCODE_LSHIFT: return Key::kLeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::kRightShift;
    case SDL_SCANCODE_LCTRL: return Key::kLeftCtrl;
    case SDL_SCANCODE_UP: return Key::kUp;
    case SDL_SCANCODE_DOWN: return Key::kDown;
    case SDL_SCANCODE_LEFT: return Key::kLeft;
    case SDL_SCANCODE_RIGHT: return Key::kRight;
    default: return Key::kNone;
  }
}

std::optional<PointerEvent> PointerFromEvent(const SDL_Event& e, int width, int height) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      return PointerEvent{MouseId(e.button.button), e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::kDown : PointerPhase::kUp,
                          static_cast<float>(e.button.x), FlipY(static_cast<float>(e.button.y), height)};
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      // Motion carries a mask of held buttons rather than a single one. With right and middle both
      // held the move goes to the right pointer; with none held it stays on the left.
      int id = PointerEvent::kMouseLeft;
      if (!(e.motion.state & SDL_BUTTON_LMASK)) {
        if (e.motion.state & SDL_BUTTON_RMASK) {
          id = PointerEvent::kMouseRight;
        } else if (e.motion.state & SDL_BUTTON_MMASK) {
          id = PointerEvent::kMouseMiddle;
        }
      }
      return PointerEvent{id, PointerPhase::kMove, static_cast<float>(e.motion.x), FlipY(static_cast<float>(e.motion.y), height)};
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::kDown
                           : e.type == SDL_FINGERUP ? PointerPhase::kUp
                                                    : PointerPhase::kMove;
      // Finger ids are large on some devices; keep them non-negative ints.
      int id = static_cast<int>(static_cast<uint64_t>(e.tfinger.fingerId) & 0x7fffffff);
      // SDL gives finger positions as fractions of the window, so they are scaled here: y = 0.25
      // in a window 720 high becomes 540 from the bottom.
      return PointerEvent{id, phase, e.tfinger.x * static_cast<float>(width), (1.0f - e.tfinger.y) * static_cast<float>(height)};
    }
    default: return std::nullopt;
  }
}

float WheelNotches(const SDL_MouseWheelEvent& wheel) {
  // preciseY is used when it is set; a zero there falls back to the whole notches in y.
  const float notches = wheel.preciseY != 0.0f ? wheel.preciseY : static_cast<float>(wheel.y);
  // A flipped system reports the opposite sign, so y = -1 with the flipped flag becomes 1.
  return wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -notches : notches;
}

float StickAxis(Sint16 raw) {
  // The negative side is one step longer: -32768 / 32767 falls just below -1 and is clamped.
  float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
  float m = std::fabs(v);
  if (m < kDeadZone) return 0.0f;
  // Subtracting the dead zone makes the value start from 0 at its edge instead of jumping to 0.15.
  // A raw 16384 is about 0.5 and gives 0.35 / 0.85, about 0.41; copysign puts the direction back.
  return std::copysign((m - kDeadZone) / (1.0f - kDeadZone), v);
}

// A pad that was unplugged but is still open takes the same way out as a null one: the default
// state, with connected left unset.
GamepadState SampleGamepad(SDL_GameController* pad) {
  GamepadState s;
  if (!pad || !SDL_GameControllerGetAttached(pad)) return s;
  s.connected = true;
  auto axis = [pad](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(pad, a); };
  // SDL's stick y grows downwards; the engine's grows away from the player.
  s.leftStick = {StickAxis(axis(SDL_CONTROLLER_AXIS_LEFTX)), -StickAxis(axis(SDL_CONTROLLER_AXIS_LEFTY))};
  s.rightStick = {StickAxis(axis(SDL_CONTROLLER_AXIS_RIGHTX)), -StickAxis(axis(SDL_CONTROLLER_AXIS_RIGHTY))};
  // Triggers rest at 0 and go one way, so anything below 0 is cut off.
  s.leftTrigger = std::max(StickAxis(axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT)), 0.0f);
  s.rightTrigger = std::max(StickAxis(axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT)), 0.0f);
  // The position in this list is the index in s.buttons: A is 0, START is 5 and DPAD_RIGHT is 13.
  // Reordering it would change the meaning of the indices for readers of GamepadState.
  const SDL_GameControllerButton order[] = {
      SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_Y,
      SDL_CONTROLLER_BUTTON_BACK, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
      SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK,
      SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
      SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
  for (size_t i = 0; i < std::size(order); ++i) s.buttons[i] = SDL_GameControllerGetButton(pad, order[i]) != 0;
  return s;
}

}  // namespace wk::desktop
