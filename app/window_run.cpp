#include "window_run.h"

#include "desktop/audio/sdl_audio_device.h"
#include "desktop/windowed_loop.h"
#include "desktop_controls.h"

#include <cstdio>

#include "platform/audio/audio_system.h"
#include "game_session.h"
#include "platform/input/pointer_event.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_painter.h"

namespace wk::app {

bool RunInWindow(GameSession& session, std::string* error) {
  // Sound goes to the device when there is one; without it the game plays on silently.
  // A screenshot needs none.
  if (session.options().screenshot.empty()) {
    std::string audioError;
    if (auto device = SdlAudioDevice::Open(&audioError)) {
      AudioSystem::Ensure(session.engine()).SetBackend(std::move(device));
    } else {
      std::fprintf(stderr, "wildkin: no sound (%s)\n", audioError.c_str());
    }
  }
  const Options& options = session.options();
  desktop::WindowedRunOptions w;
  w.frames = options.screenshot.empty() ? -1 : options.frames;
  w.screenshotPath = options.screenshot;
  // A screenshot is taken on fixed frames so it shows the same moment every time.
  w.fixedStep = options.screenshot.empty() ? 0.0 : 1.0 / 60.0;
  w.frame = [&session](double dt) { return session.Frame(dt); };
  UiPainter hud(session.engine());  // the HUD and menus, over the world
  w.ui = &hud;
  w.window.title = "Wildkin（F1 查看按键）";
  w.window.width = options.width;
  w.window.height = options.height;
  w.onInput = [&session](const desktop::FrameInput& in) {
    EventSystem& ui = EventSystem::Of(session.engine());
    DesktopControls* controls = session.controls();
    if (controls) controls->SetGamepad(in.gamepad);
    for (const PointerEvent& p : in.pointers) {
      if (controls) controls->OnPointer(p);
      switch (p.phase) {
        case PointerPhase::kDown: ui.PointerDown(p.id, {p.x, p.y}); break;
        case PointerPhase::kMove: ui.PointerMove(p.id, {p.x, p.y}); break;
        case PointerPhase::kUp: ui.PointerUp(p.id, {p.x, p.y}); break;
        case PointerPhase::kCancel: ui.PointerCancel(p.id); break;
      }
    }
    for (Key k : in.keysDown) {
      if (!controls || !controls->TakesKey(k)) ui.KeyDown(k);
    }
    if (!in.text.empty()) ui.TextInput(in.text);
  };
  return desktop::RunWindowed(session.engine(), w, error);
}

}  // namespace wk::app
