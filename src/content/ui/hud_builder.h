#pragma once
// The HUD layout: bars top left, points and level top right, messages top centre, the joystick
// bottom left and the action buttons bottom right, sized for a 1280×720 reference canvas that
// scales to any window.
namespace wk {
class GameUI;
class Joystick;
class Transform;
class UIMessagesPanel;
}  // namespace wk

namespace wk::content {

struct HudParts {
  GameUI* gameUI = nullptr;
  UIMessagesPanel* messages = nullptr;
  Joystick* joystick = nullptr;
};

// Builds the HUD panel (GameUI, inactive until a run starts) and the message panel under `canvas`.
HudParts BuildHud(Transform& canvas);

}  // namespace wk::content
