#pragma once
// DesktopControls: the keyboard, the mouse and a gamepad as a second way to touch the HUD. Every
// key presses the HUD button a finger would (through the same button, or the same press and
// release handlers for the buttons that are held), so the HUD's own rules apply: a hidden or
// blocked button does nothing, attack and jump act only while the run is under way.
//
//   W A S D / arrows   the joystick              Space   jump
//   J / left click     attack (a click on the world, not on the HUD, and not a camera drag)
//   Shift (hold)       double run                E (hold) eat        Q (hold) drink
//   F (hold)           fly high                  C        call the family
//   R                  pick up, or drop          1 – 8    the spells, left to right
//   M / Tab            the menu button; again, the menu's close button      F1   the help overlay
// Esc is the back key and F11 fullscreen; the game flow controller and the window loop handle them.
//
// Gamepad: the left stick is the joystick; A jump, X attack, B eat (hold), Y call, LB drink
// (hold), RB double run (hold), RT fly high (hold), Start menu, Back map. While the HUD is not in
// play (the menu or a popup is open) the d-pad and A move the menu's selection and press it.
//
// An engine system: the host hands over pointer events and the gamepad before each frame; the keys
// are read from the engine's input at the start of the frame, where the UI's own input is handled.
#include <array>

#include "help_overlay.h"
#include "platform/input/gamepad_state.h"
#include "platform/input/input.h"
#include "platform/input/pointer_event.h"
#include "platform/math/vector2.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/object.h"
#include "scene_run.h"

namespace wk {
class Engine;
class GameUI;
class Joystick;
}  // namespace wk

namespace wk::app {

class DesktopControls : public EngineSystem {
 public:
  static constexpr float kTriggerHeld = 0.5f;

  explicit DesktopControls(Engine& engine) : engine_(engine), help_(engine) {}

  // Host side, before the frame.
  void SetGamepad(const GamepadState& pad) { pad_ = pad; }
  void OnPointer(const PointerEvent& p);
  // Whether `key` steers the joystick now (the arrows while the HUD is in play), so the menu's
  // keyboard navigation must not see it.
  bool TakesKey(Key key) const;

  const HelpOverlay& help() const { return help_; }
  Vector2 stick() const { return sent_; }

  void OnFrameBegin() override;

 private:
  static constexpr int kHolds = 4;
  GameUI* Hud() const;
  Joystick* Stick() const;
  // The HUD is shown and none of its popups holds it.
  bool HudInPlay() const;
  bool PadPressed(GamepadButton b) const { return pad_.Held(b) && !lastPad_.Held(b); }
  Vector2 KeyVector() const;
  void Steer(Vector2 v);
  void PressButtons(GameUI& hud);
  void PressHolds(GameUI& hud);
  void NavigateMenu();
  // M, Tab or Start while the in-run menu shows: its close button, as if clicked.
  void CloseMenuOnToggle(GameUI& hud);

  Engine& engine_;
  mutable SceneRun sceneRun_;
  HelpOverlay help_;
  GamepadState pad_;
  GamepadState lastPad_;
  Ref<Joystick> steered_;
  Vector2 sent_;  // what the stick was last given
  std::array<bool, kHolds> holding_{};
  // The left mouse button: where it went down, whether on the world, whether it has dragged.
  Vector2 pressAt_;
  bool pressOnWorld_ = false;
  bool clicked_ = false;
};

}  // namespace wk::app
