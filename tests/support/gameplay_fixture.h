#pragma once
// A small gameplay scene for game-flow tests: the real HUD and message panel, a menu root, the
// HUD facade, the game flow controller, a sound manager without clips and the run modes, wired
// through one run services struct as the gameplay scene is, on a fresh engine and a fresh
// installation. Frames are fixed 1/60 s steps.
#include <string>

#include "camera_audio/sound_manager.h"
#include "common/run_mode.h"
#include "common/run_services.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "gameflow/ui_messages_panel.h"
#include "menus/menu_ui.h"
#include "persistence/spell_charges.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "platform/ui/text.h"
#include "support/progression_fixture.h"

namespace wk::test {

class GamePlayFixture : public ProgressionTest {
 protected:
  static constexpr const char* kScene = "GamePlayScene";
  GamePlayFixture();
  ~GamePlayFixture() override;
  void Build();

  // Hands the run's services to an object made after the scene was built.
  void JoinRun(GameObject& go);
  void ChooseMode(RunModeKind kind);
  void Frames(int n);
  void Seconds(double s);

  // What the player sees on the message label: its text while shown, else "".
  std::string VisibleMessage() const;
  bool MessageShown() const;
  std::string VisibleHelp() const;

  Engine engine;
  std::shared_ptr<RunServices> run;
  GameController* gc = nullptr;
  SoundManager* sounds = nullptr;
  UIController* ui = nullptr;
  GameUI* hud = nullptr;
  UIMessagesPanel* messages = nullptr;
  Joystick* joystick = nullptr;
  MenuUI* menuUI = nullptr;
  GameObject* menu = nullptr;
  GameObject* gameOverPage = nullptr;
  GameObject* resetBossesButton = nullptr;
};

}  // namespace wk::test
