#include "menus/menu_ui.h"

#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "menus/settings_ui.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"

namespace wk {

void MenuUI::HideMenu() {
  if (menuAObj) menuAObj->SetActive(false);
  if (characterEditor) characterEditor->SetActive(false);
  if (menuPanel) menuPanel->SetActive(false);
}

void MenuUI::ShowHud() {
  if (gameUI) gameUI->gameObject().SetActive(true);
  if (inGameMiniMap) inGameMiniMap->SetActive(true);
}

void MenuUI::PlayOfflineGame() {
  HideMenu();
  ShowHud();
  GameController* gc = GameController::SharedController();
  if (gc) gc->PauseGame(false);
  if (settingsUI) settingsUI->SetValues();
  Controller::gameModeType = GameModeType::kOffline;
  if (gc) gc->InitializePlayer();
}

void MenuUI::OnGameMenuPressed() {
  if (menuAObj) menuAObj->SetActive(true);
  if (menuPanel) menuPanel->SetActive(true);
  if (characterEditor) characterEditor->SetActive(false);
}

void MenuUI::OnClosePressed() {
  HideMenu();
  ShowHud();
  GameController* gc = GameController::SharedController();
  if (gc && gc->GameState() == Constants::kGameStatePaused) gc->PauseGame(false);
  if (settingsUI) settingsUI->SetValues();
}

void MenuUI::ShowGameOver() {
  if (menuAObj) menuAObj->SetActive(true);
  if (menuPanel) menuPanel->SetActive(false);
  if (gameOverPage) gameOverPage->SetActive(true);
}

}  // namespace wk
