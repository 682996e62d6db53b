#pragma once
// Translation of SDL input into the engine's input types. Pure functions of SDL events, so they
// are tested without a display.
#include <SDL.h>

#include <optional>

#include "platform/input/gamepad_state.h"
#include "platform/input/input.h"
#include "platform/input/pointer_event.h"

namespace wk::desktop {

// The engine key for a physical key (layout independent: WASD stays put on any layout).
Key KeyFromScancode(SDL_Scancode code);

// Mouse buttons and fingers as pointer events for a window `width` x `height` pixels (SDL's
// top-left origin turned into the engine's bottom-left origin). Mouse events SDL synthesises
// from touches are dropped, so a finger makes one pointer, not two. Mouse motion moves the
// pointer of the held button (left first), or the left one while hovering.
std::optional<PointerEvent> PointerFromEvent(const SDL_Event& e, int width, int height);

// Wheel notches of a wheel event, positive away from the user whatever the system's scroll
// direction setting; mice with fine steps report fractions.
float WheelNotches(const SDL_MouseWheelEvent& wheel);

// Stick value from SDL's -32768..32767 with a dead zone, rescaled so it still reaches 1.
float StickAxis(Sint16 raw);
// Samples the pad; a null pad reads as disconnected.
GamepadState SampleGamepad(SDL_GameController* pad);

}  // namespace wk::desktop
