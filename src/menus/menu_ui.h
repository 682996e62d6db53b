#pragma once
// MenuUI: the menu overlay of the gameplay scene. Starting a mode closes it and starts the run;
// the HUD's menu button reopens it over the paused world; closing it resumes.
#include <string>

#include "platform/scene/behaviour.h"

namespace wk {

class GameUI;
class SettingsUI;

class MenuUI : public Behaviour {
 public:
  Ref<GameUI> gameUI;             // the HUD
  Ref<GameObject> menuAObj;       // the menu's root object
  Ref<GameObject> menuPanel;      // the pages
  Ref<GameObject> characterEditor;
  Ref<GameObject> gameOverPage;
  Ref<GameObject> inGameMiniMap;  // shown with the HUD
  Ref<SettingsUI> settingsUI;

  // Closes the menu and starts an offline run (open world, or a battle when battles mode is on).
  void PlayOfflineGame();
  // The HUD's menu button: the menu over the paused game.
  void OnGameMenuPressed();
  void OnClosePressed();
  void ShowGameOver();

 private:
  void HideMenu();
  void ShowHud();
};

}  // namespace wk
