/*
 * Opens a window and a renderer for it, then repeats the frame cycle until something ends it. Time
 * is measured with SDL's performance counter and passed to the caller's frame function, or to the
 * engine when there is none. A quit from the window ends the loop before that frame runs, while a
 * quit from the game lets its last frame be drawn unless the window is paused.
 */
#include "desktop/windowed_loop.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/screenshot.h"
#include "platform/render/visibility_system.h"
#include "platform/scene/engine.h"

namespace wk::desktop {

bool RunWindowed(Engine& engine, const WindowedRunOptions& options, std::string* error) {
  auto window = DesktopWindow::Create(options.window, error);
  if (!window) return false;
  auto renderer = Renderer::Create(options.renderer, error);
  if (!renderer) return false;
  renderer->SetUiHook(options.ui);
  VisibilitySystem::Install(engine);

  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    FrameInput in = window->PollEvents(engine);
    if (in.quitRequested) {
      engine.SendApplicationQuit();
      break;
    }
    if (options.onInput) options.onInput(in);
    if (engine.input().GetKeyDown(Key::kF11)) window->ToggleFullscreen();

    const Uint64 now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - last) / frequency;
    last = now;
    // A stall of 2 s advances the game by only 0.1 s; a fixed step ignores the clock altogether.
    const double dt = options.fixedStep > 0.0 ? options.fixedStep : std::min(real, 0.1);
    bool goOn = true;
    if (options.frame) {
      goOn = options.frame(dt);
    } else {
      engine.Frame(dt);
      goOn = !engine.quitRequested();
    }

    // A run that wants a screenshot draws even when paused, so the last frame has a picture to
    // write.
    if (window->paused() && options.screenshotPath.empty()) {
      if (!goOn) break;
      SDL_Delay(50);  // minimised or in the background: keep the game ticking, skip drawing
      continue;
    }
    renderer->Resize(window->drawableWidth(), window->drawableHeight());
    renderer->Draw(engine);
    const bool lastFrame = options.frames > 0 && frame + 1 == options.frames;
    // With frames at 60 this is frame 59. It is written before the swap, after which the back
    // buffer's contents can't be relied on.
    if (lastFrame && !options.screenshotPath.empty() && !WriteWindowPng(options.screenshotPath, error)) return false;
    window->SwapBuffers();
    if (!goOn) break;
  }
  return true;
}

}  // namespace wk::desktop
