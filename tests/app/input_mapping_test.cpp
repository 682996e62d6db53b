// SDL input as the engine sees it: keys, pointers with a bottom-left origin, sticks.
#include <gtest/gtest.h>

#include "desktop/input_mapping.h"

namespace wk {
namespace {

using desktop::PointerFromEvent;

// The table takes both ends of the letter, digit and function-key ranges, where an offset error
// shows first. SDL numbers its digit scancodes 1 to 9 and then 0, so 0 needs its own case. Caps
// Lock stands for a key without an engine counterpart, which must come back as kNone.
TEST(InputMappingTest, PhysicalKeysMapToEngineKeys) {
  struct Case {
    SDL_Scancode code;
    Key key;
  };
  const Case cases[] = {{SDL_SCANCODE_W, Key::kW}, {SDL_SCANCODE_A, Key::kA},         {SDL_SCANCODE_Z, Key::kZ},
                        {SDL_SCANCODE_0, Key::k0}, {SDL_SCANCODE_1, Key::k1},         {SDL_SCANCODE_9, Key::k9},
                        {SDL_SCANCODE_F1, Key::kF1}, {SDL_SCANCODE_F12, Key::kF12},   {SDL_SCANCODE_SPACE, Key::kSpace},
                        {SDL_SCANCODE_KP_ENTER, Key::kEnter}, {SDL_SCANCODE_AC_BACK, Key::kEscape},
                        {SDL_SCANCODE_LSHIFT, Key::kLeftShift}, {SDL_SCANCODE_UP, Key::kUp},
                        {SDL_SCANCODE_CAPSLOCK, Key::kNone}};
  for (const Case& c : cases) EXPECT_EQ(desktop::KeyFromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
}

// SDL_Event is a union whose members all begin with the type, so setting e.type and then the
// button fields describes one event. A `which` of SDL_TOUCH_MOUSEID marks a mouse event that SDL
// made from a touch.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

TEST(InputMappingTest, MouseButtonsArePointersWithYCountedFromTheBottom) {
  auto down = PointerFromEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20), 1280, 720);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->id, PointerEvent::kMouseLeft);
  EXPECT_EQ(down->phase, PointerPhase::kDown);
  EXPECT_FLOAT_EQ(down->x, 100.0f);
  // SDL counts y from the top and the engine from the bottom: 720 - 20 = 700.
  EXPECT_FLOAT_EQ(down->y, 700.0f);
  auto up = PointerFromEvent(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 5, 5), 1280, 720);
  EXPECT_EQ(up->id, PointerEvent::kMouseRight);
  EXPECT_EQ(up->phase, PointerPhase::kUp);
  EXPECT_FALSE(PointerFromEvent(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID), 1280, 720))
      << "the mouse copy of a touch is dropped";
}

TEST(InputMappingTest, MouseMotionMovesTheHeldButtonOrHovers) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 700;
  // motion.state is a mask of the held buttons, not a button number, hence SDL_BUTTON_RMASK rather
  // than SDL_BUTTON_RIGHT.
  e.motion.state = SDL_BUTTON_RMASK;
  auto drag = PointerFromEvent(e, 1280, 720);
  EXPECT_EQ(drag->id, PointerEvent::kMouseRight);
  EXPECT_EQ(drag->phase, PointerPhase::kMove);
  EXPECT_FLOAT_EQ(drag->y, 20.0f);
  e.motion.state = 0;
  EXPECT_EQ(PointerFromEvent(e, 1280, 720)->id, PointerEvent::kMouseLeft) << "hovering";
}

TEST(InputMappingTest, FingersUseTheirIdAndScaleToTheWindow) {
  SDL_Event e{};
  e.type = SDL_FINGERMOTION;
  e.tfinger.fingerId = 3;
  e.tfinger.x = 0.25f;
  e.tfinger.y = 0.25f;
  auto p = PointerFromEvent(e, 800, 600);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->id, 3);
  EXPECT_EQ(p->phase, PointerPhase::kMove);
  EXPECT_FLOAT_EQ(p->x, 200.0f);
  // SDL gives finger positions as fractions of the window from the top left, so x is 0.25 * 800 =
  // 200 and y is (1 - 0.25) * 600 = 450.
  EXPECT_FLOAT_EQ(p->y, 450.0f);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  EXPECT_FALSE(PointerFromEvent(key, 800, 600));
}

TEST(InputMappingTest, WheelNotchesCountAwayFromTheUserWhateverTheScrollSetting) {
  struct Case {
    int y;
    float preciseY;
    Uint32 direction;
    float notches;
  };
  // A flipped direction negates the value, so -1 becomes 1. The precise value wins when it is set,
  // which keeps a quarter notch from being lost as 0; when it is 0 the whole steps in y count.
  const Case cases[] = {{1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 1.0f},   {-2, -2.0f, SDL_MOUSEWHEEL_NORMAL, -2.0f},
                        {-1, -1.0f, SDL_MOUSEWHEEL_FLIPPED, 1.0f}, {0, 0.25f, SDL_MOUSEWHEEL_NORMAL, 0.25f},
                        {1, 0.0f, SDL_MOUSEWHEEL_NORMAL, 1.0f}};  // a driver that fills only the steps
  for (const Case& c : cases) {
    SDL_MouseWheelEvent w{};
    w.type = SDL_MOUSEWHEEL;
    w.y = c.y;
    w.preciseY = c.preciseY;
    w.direction = c.direction;
    EXPECT_FLOAT_EQ(desktop::WheelNotches(w), c.notches) << c.y << " " << c.preciseY << " " << c.direction;
  }
}

TEST(InputMappingTest, SticksHaveADeadZoneAndStillReachFullTravel) {
  EXPECT_FLOAT_EQ(desktop::StickAxis(0), 0.0f);
  EXPECT_FLOAT_EQ(desktop::StickAxis(3000), 0.0f);
  EXPECT_FLOAT_EQ(desktop::StickAxis(32767), 1.0f);
  EXPECT_FLOAT_EQ(desktop::StickAxis(-32768), -1.0f);
  // Half travel lies past the dead zone of 0.15, and the remaining 0.85 is stretched over 0 to 1:
  // 0.35 / 0.85 is about 0.41. A raw 3000 is about 0.09 and stays at 0.
  EXPECT_NEAR(desktop::StickAxis(16384), (0.5f - 0.15f) / 0.85f, 1e-3f);
  EXPECT_FALSE(desktop::SampleGamepad(nullptr).connected);
}

}  // namespace
}  // namespace wk
