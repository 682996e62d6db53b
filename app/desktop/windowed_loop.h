#pragma once
// The windowed frame loop: poll input → engine frame → draw → (screenshot) → swap, until the
// window closes, the game asks to quit, or `frames` frames have run. F11 toggles fullscreen.
#include <functional>
#include <string>

#include "desktop/desktop_window.h"
#include "desktop/renderer.h"

namespace wk::desktop {

struct WindowedRunOptions {
  WindowOptions window;
  RendererOptions renderer;
  int frames = -1;             // frames to run; -1 runs until closed or quit
  std::string screenshotPath;  // when set, the last frame is written there as a PNG
  double fixedStep = 0.0;      // seconds per frame; 0 follows the real clock (capped at 0.1 s)
  UiDrawHook* ui = nullptr;
  std::function<void(const FrameInput&)> onInput;  // pointer events and gamepad, before the frame
  // Runs one game frame of `dt` seconds and says whether to go on; unset: engine.Frame(dt),
  // going on until the engine is asked to quit.
  std::function<bool(double dt)> frame;
};

// Returns false with `*error` set when the window, the renderer or the screenshot fails.
bool RunWindowed(Engine& engine, const WindowedRunOptions& options, std::string* error);

}  // namespace wk::desktop
