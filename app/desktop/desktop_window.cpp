/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into one FrameInput per
 * PollEvents call. Keys and the wheel go straight to the engine's input, while pointer events are
 * scaled, recorded in held_ and returned. Focus and minimise events only set flags; once the queue
 * is empty, SetPaused compares them with the last state and uses held_ to cancel pointers.
 * Screen's size is set at creation, on each poll and after a fullscreen switch.
 */
#include "desktop/desktop_window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "desktop/input_mapping.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"

namespace wk::desktop {
namespace {
// SDL keeps only its latest error, so the text is copied here, before the destructor of a
// half-built window makes further SDL calls.
std::string SdlError(const std::string& what) { return what + ": " + SDL_GetError(); }
}  // namespace

// Steps run in the order they depend on each other: video, attributes, window, context, version
// check. A failure after `w` exists returns null and lets its destructor free whatever was made so
// far.
std::unique_ptr<DesktopWindow> DesktopWindow::Create(const WindowOptions& options, std::string* error) {
  auto fail = [error](std::string message) -> std::unique_ptr<DesktopWindow> {
    if (error) *error = std::move(message);
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    return fail(SdlError("cannot start SDL video (is there a display? try xvfb-run)"));
  }
  // SDL reads these attributes when it creates the window and the context, so setting them later
  // would have no effect on this window.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(options.width, 1), std::max(options.height, 1), flags);
  if (!w->window_) return fail(SdlError("cannot open a window"));
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(SdlError("cannot create an OpenGL 3.3 core context"));
  // epoxy reports the version as 10 × major + minor, so 3.3 is 33 and 4.1 is 41. It asks the
  // current context, which SDL_GL_CreateContext has just made current.
  if (epoxy_gl_version() < 33) return fail("OpenGL 3.3 is needed; this driver offers " + std::to_string(epoxy_gl_version()));
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  if (options.fullscreen) w->SetFullscreen(true);
  w->OpenFirstGamepad();
  Screen::SetSize(w->drawableWidth(), w->drawableHeight());
  return w;
}

bool DesktopWindow::CanOpen(std::string* error) {
  WindowOptions hidden;
  hidden.hidden = true;
  hidden.width = 64;
  hidden.height = 64;
  // The temporary window is destroyed at the end of this statement, so only the answer and any
  // error text remain.
  return Create(hidden, error) != nullptr;
}

DesktopWindow::~DesktopWindow() {
  if (gamepad_) SDL_GameControllerClose(gamepad_);
  // The context goes before the window it was created for. Null checks matter because Create can
  // fail with only some of these set.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL stays initialised for the rest of the process: the OpenGL driver stays loaded, so a
  // later window opens quickly and leak checkers can still name the driver's own allocations.
}

// Keeps at most one gamepad open: a further device changes nothing while one is held.
// SDL_NumJoysticks is negative on error, in which case the loop does not run.
void DesktopWindow::OpenFirstGamepad() {
  if (gamepad_) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i) && (gamepad_ = SDL_GameControllerOpen(i))) return;
  }
}

// Keeps held_ to one entry per pointer id. A second down with the same id is ignored, a move
// without a down (a hovering mouse) is not recorded, and any other phase ends the entry.
void DesktopWindow::Track(const PointerEvent& p) {
  auto it = std::find_if(held_.begin(), held_.end(), [&](const PointerEvent& h) { return h.id == p.id; });
  if (p.phase == PointerPhase::kDown) {
    if (it == held_.end()) held_.push_back(p);
  } else if (p.phase == PointerPhase::kMove) {
    if (it != held_.end()) *it = p;
  } else if (it != held_.end()) {
    held_.erase(it);
  }
}

void DesktopWindow::SetPaused(Engine& engine, bool paused, FrameInput& in) {
  // Acts only on a change, so the engine hears of each pause and each resume once, however many
  // frames it lasts.
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) {
    // Releases that happen while away never arrive: let go of keys and pointers now.
    engine.input().ReleaseAll();
    // Works on a copy of each held pointer, which carries its last position. The cancels are
    // appended after the events already gathered, so a down in this same poll still comes before
    // its cancel.
    for (PointerEvent p : held_) {
      p.phase = PointerPhase::kCancel;
      in.pointers.push_back(p);
    }
    held_.clear();
  }
  engine.SendApplicationPause(paused);
}

FrameInput DesktopWindow::PollEvents(Engine& engine) {
  FrameInput in;
  const int w = drawableWidth(), h = drawableHeight();
  // SDL reports pointer positions in window units; scale them to drawable pixels.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // A window 1280 units wide with a 2560 pixel drawable gives sx = 2, so a pointer at x = 100 is
  // reported at 200. The lower bound of 1 avoids a division by zero.
  const float sx = static_cast<float>(w) / static_cast<float>(std::max(ww, 1));
  const float sy = static_cast<float>(h) / static_cast<float>(std::max(wh, 1));
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: in.quitRequested = true; break;
      case SDL_KEYDOWN:
        if (!e.key.repeat) {
          const Key k = KeyFromScancode(e.key.keysym.scancode);
          engine.input().Press(k);
          if (k != Key::kNone) in.keysDown.push_back(k);
        }
        break;
      case SDL_TEXTINPUT: in.text += e.text.text; break;
      case SDL_KEYUP: engine.input().Release(KeyFromScancode(e.key.keysym.scancode)); break;
      case SDL_MOUSEWHEEL:
        // Wheel events that SDL marks as coming from touch are dropped, so a finger does not also
        // scroll as a mouse.
        if (e.wheel.which != SDL_TOUCH_MOUSEID) engine.input().Scroll(WheelNotches(e.wheel));
        break;
      case SDL_CONTROLLERDEVICEADDED: OpenFirstGamepad(); break;
      case SDL_CONTROLLERDEVICEREMOVED:
        // The event may be about another device, so the open gamepad is closed only if it is
        // itself detached; then any remaining one takes over.
        if (gamepad_ && !SDL_GameControllerGetAttached(gamepad_)) {
          SDL_GameControllerClose(gamepad_);
          gamepad_ = nullptr;
          OpenFirstGamepad();
        }
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
          case SDL_WINDOWEVENT_RESTORED: minimised_ = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: in.resized = true; break;
          default: break;
        }
        break;
      default:
        if (auto p = PointerFromEvent(e, ww, wh)) {
          p->x *= sx;
          p->y *= sy;
          // Tracked after scaling, so a later cancel carries drawable pixels like the other
          // pointer events.
          Track(*p);
          in.pointers.push_back(*p);
        }
        break;
    }
  }
  // Decided after the whole queue is read: focus lost and regained within one poll causes no
  // pause. Resuming needs both focus and a window that is not minimised.
  SetPaused(engine, !focused_ || minimised_, in);
  Screen::SetSize(w, h);
  in.gamepad = SampleGamepad(gamepad_);
  return in;
}

void DesktopWindow::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void DesktopWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

void DesktopWindow::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  if (on) {
    // Must be read before the switch, while the window still has its windowed place and size.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
  }
  // A non-zero result means SDL refused; fullscreen_ then keeps its old value and a later call can
  // try again.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
  fullscreen_ = on;
  if (!on && windowedW_ > 0 && windowedH_ > 0) {
    SDL_SetWindowSize(window_, windowedW_, windowedH_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
  SyncScreenSize();
}

void DesktopWindow::SyncScreenSize() const { Screen::SetSize(drawableWidth(), drawableHeight()); }

int DesktopWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Never below 1, so callers can divide by the size.
  return std::max(w, 1);
}

int DesktopWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(h, 1);
}

}  // namespace wk::desktop
