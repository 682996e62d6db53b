#pragma once
// The HUD layout, on the 1280×720 reference canvas (which is 1431×644 units on a 2400×1080 phone):
//   top left      the four bars, then the menu, map and quit buttons;
//   top centre    the battle timer, the quest title, the message and help labels;
//   top right     the corner map, and left of it the level badge with the points and the level bar,
//                 the points of this run, the online score and score list;
//   bottom left   the joystick, and beside it the row of spell buttons;
//   bottom right  attack (the big one), jump, double run, fly, call, and the contextual eat (with
//                 its bar), drink, pick-up and drop buttons.
// Buttons are round and labelled in Chinese. The HUD's own popups (the quit question and the
// respawn question) sit above its controls, which they block while open.
namespace wk {
class GameObject;
class GameQuit;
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
  GameObject* miniMap = nullptr;  // the corner map, inside the HUD
  GameQuit* gameQuit = nullptr;
};

// Builds the HUD panel (GameUI, inactive until a run starts) and the message panel under `canvas`.
HudParts BuildHud(Transform& canvas);

}  // namespace wk::content
