#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context. Each frame the host calls
// PollEvents (keyboard into the engine's InputState, pointer and gamepad input returned, focus
// loss and minimising sent to the engine as an application pause), draws, then SwapBuffers.
#include <memory>
#include <string>
#include <vector>

#include "platform/input/gamepad_state.h"
#include "platform/input/input.h"
#include "platform/input/pointer_event.h"

struct SDL_Window;
typedef void* SDL_GLContext;
struct _SDL_GameController;
typedef struct _SDL_GameController SDL_GameController;

namespace wk {
class Engine;
}

namespace wk::desktop {

struct WindowOptions {
  std::string title = "Wildkin";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // for offscreen work (benchmarks, screenshots without showing a window)
};

struct FrameInput {
  std::vector<PointerEvent> pointers;  // in the order they happened
  std::vector<Key> keysDown;           // presses (not repeats), for the UI's key handling
  std::string text;                    // typed text (UTF-8), for input fields
  GamepadState gamepad;
  bool quitRequested = false;          // the window was closed
  bool resized = false;
};

class DesktopWindow {
 public:
  // Null with `*error` set when there is no display or no OpenGL 3.3 core support.
  static std::unique_ptr<DesktopWindow> Create(const WindowOptions& options, std::string* error);
  // Whether a window with an OpenGL 3.3 core context can be opened here (for --has-window-support).
  static bool CanOpen(std::string* error = nullptr);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  // Drains SDL's queue. Keys go to engine.input(); losing focus or being minimised releases
  // held keys, cancels held pointers and calls engine.SendApplicationPause(true) once, getting
  // them back (false). Also keeps Screen's size equal to the drawable size.
  FrameInput PollEvents(Engine& engine);
  void SwapBuffers();
  // Makes this window's OpenGL context the one drawn with (after another window was used).
  void MakeCurrent();

  // Fullscreen on the window's display, or back to the size and place it had before: asked for
  // explicitly, as not every window manager (or none) restores it, and a window left at another
  // size than SDL believes draws its picture cut off until it is resized by hand.
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  bool paused() const { return paused_; }
  // Size of the drawing surface in pixels (may differ from the window size on high-DPI screens).
  int drawableWidth() const;
  int drawableHeight() const;
  // Screen's size := the drawable size, at once (after a fullscreen switch in the middle of a frame).
  void SyncScreenSize() const;
  SDL_Window* handle() const { return window_; }

 private:
  DesktopWindow() = default;
  void SetPaused(Engine& engine, bool paused, FrameInput& in);
  void OpenFirstGamepad();
  void Track(const PointerEvent& p);

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  SDL_GameController* gamepad_ = nullptr;
  bool fullscreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;  // before going fullscreen
  bool paused_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  std::vector<PointerEvent> held_;  // pointers down now, with their last position
};

}  // namespace wk::desktop
