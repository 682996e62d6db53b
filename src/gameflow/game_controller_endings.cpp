// GameController: how runs end (offline, battles, online) and how the player is placed.
#include "common/text_format.h"
#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_ui.h"
#include "world/surprise_object_controller.h"
#include "gameflow/ui_controller.h"
#include "menus/menu_ui.h"
#include "menus/settings_ui.h"
#include "multiplayer/room_match_maker_settings.h"
#include "persistence/controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/mini_map.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {

void GameController::SliderEmpty() {
  if (isSliderEmptyCalled) return;
  isSliderEmptyCalled = true;
  // Offline no player is the killer.
  if (player) player->Die(-1);
  if (Controller::gameModeType == GameModeType::kOnline) {
    ShowOnlineGameLost();
    return;
  }
  if (uiController) uiController->DisableGameQuitButton();
  if (!Controller::isBattlesMode) {
    Invoke("ShowGameOverItemsAndAd", 3.0f);
    return;
  }
  // The battle timer also ends the run through here, with health left.
  bool healthLeft = uiController && uiController->HealthValue() > 0.0f;
  ShowMessage(healthLeft ? "对不起，你没时间了" : "你被打败了！！", 3.0f);
  Invoke("ShowBattlesGameOverItems", 3.0f);
}

void GameController::ShowGameOverItemsAndAd() { ShowGameOverItems(); }

void GameController::ShowBattlesGameOverItems() { GoBackToMainMenu(); }

void GameController::ShowGameOverItems() {
  if (state == Constants::kGameStateEnded) return;
  state = Constants::kGameStateEnded;
  if (enemyGenerator) enemyGenerator->StopGeneration();
  if (resetBossesRectTransform) {
    bool allDefeated = Controller::AreAllBossesDefeated() && Controller::AreAllSuperBossesDefeated() &&
                       Controller::AreAllEnemyClansDefeated();
    resetBossesRectTransform->SetActive(allDefeated);
  }
  CancelLowEnergyCalls();
  HideMessageLabel();
  if (uiController) uiController->ShowGameOverItems();
  if (soundManager) soundManager->PlayGameOverSound();
}

void GameController::ShowBattlesGameWon() {
  if (state == Constants::kGameStateEnded) return;
  state = Constants::kGameStateEnded;
  ShowMessage("你赢了!!\n" + FormatThousands(4000) + " 冒险点", 3.0f);
  if (uiController) uiController->DisableGameQuitButton();
  Invoke("ShowBattlesWonAfterDelay", 3.0f);
}

void GameController::ShowBattlesWonAfterDelay() {
  CancelLowEnergyCalls();
  HideMessageLabel();
  GoBackToMainMenu();
}

void GameController::GoBackToMainMenu() {
  // The camera rides on the player; it goes back to the scene so it outlives the player.
  if (GameObject* camera = engine().FindWithTag("MainCamera")) {
    camera->transform().SetParent(transform().parent(), true);
    if (auto* listener = camera->GetComponent<AudioListener>()) listener->set_enabled(true);
  }
  RestartPressed();
}

void GameController::StartOnlineGame(bool showMessage) {
  if (gameUI) gameUI->SetActive(true);
  if (miniMap) miniMap->SetActive(true);
  if (menuUI) menuUI->SetActive(false);
  if (uiController && uiController->menuUI && uiController->menuUI->settingsUI) {
    uiController->menuUI->settingsUI->SetValues();
  }
  if (uiController && uiController->gameUI) uiController->gameUI->UpdateUI();
  state = Constants::kGameStateStarted;
  Time::SetTimeScale(1.0f);
  if (magicItemsParent) magicItemsParent->SetActive(false);
  if (showMessage) {
    ShowMessage("第一个 " + std::to_string(RoomMatchMakerSettings::maxPlayerKills) + " 杀戮赢得比赛", 4.0f);
  }
}

void GameController::ShowOnlineGameWon() {
  if (isOnlineGameDecisionTaken) return;
  isOnlineGameDecisionTaken = true;
  if (soundManager) soundManager->PlayMultiplayerGameOverSound(true);
  if (uiController) uiController->DisableGameQuitButton();
  ShowMessage("游戏结束 - 赢家是 " + (uiController ? uiController->GetWinnerPlayerName() : std::string()), 6.0f);
  Invoke("GoBackToMainMenu", 6.0f);
}

void GameController::ShowOnlineGameLost() {
  if (soundManager) soundManager->PlayMultiplayerGameOverSound(false);
}

void GameController::AskForRespawn() {
  if (!uiController) return;
  Ref<GameController> self(this);
  uiController->ShowTwoButtonPopup(
      "Do you wish to respawn?",
      [self] {
        if (self) self->OnlineRespawn();
      },
      [self] {
        if (self) self->GoBackToMainMenu();
      });
}

void GameController::OnlineRespawn() {
  if (player) player->OnlineRespawn();
  isSliderEmptyCalled = false;
  isOnlineGameDecisionTaken = false;
  StartOnlineGame(false);
  if (uiController) uiController->EnableGameQuitButton();
}

void GameController::SetBossAndClanController() {}

void GameController::InitializePlayer() {
  const std::string path = std::string(ReskinGameTypeName(CurrentSkin)) + "/Player";
  HxPlayer* newPlayer = nullptr;
  if (const Template* t = engine().resources().FindTemplate(path)) {
    GameObject* go = engine().Instantiate(*t, t->position, t->rotation);
    go->transform().SetLocalScale(Vector3::one());
    newPlayer = go->GetComponent<HxPlayer>();
  }
  if (magicItemsParent) magicItemsParent->SetActive(true);
  if (uiController) uiController->InitializeHealth(Controller::GetStrength());
  if (newPlayer) InitializeItems(newPlayer, false);
  Invoke("SetBossAndClanController", 0.4f);
  ShowStartingMessage();
}

void GameController::InitializeItems(HxPlayer* newPlayer, bool isOnlineGame) {
  player = Ref<HxPlayer>(newPlayer);
  if (newPlayer) newPlayer->spawnPoints = spawnPoints;
  if (MiniMap* map = miniMap ? miniMap->GetComponent<MiniMap>() : nullptr) {
    map->target = Ref<GameObject>(newPlayer ? &newPlayer->gameObject() : nullptr);
  }
  if (GameObject* cam = engine().FindWithTag("MainCamera")) {
    // The creature carries the ears from now on.
    if (auto* listener = cam->GetComponent<AudioListener>()) listener->set_enabled(false);
    if (newPlayer) cam->transform().SetParent(&newPlayer->transform());
  }
  onInitPlayer.Raise(isOnlineGame);
  if (!Controller::isBattlesMode && soundManager) soundManager->PlayGameBackgroundSound();
  isGameStarted = true;
  if (!Controller::isBattlesMode && surpriseObjectController) surpriseObjectController->Init();
  if (uiController) {
    uiController->SetupScoreText();
    uiController->SetupChatItems(isOnlineGame);
    uiController->UpdateUI();  // the buttons that depend on the creature (flying high)
  }
}

void GameController::StartFly() {
  if (player) player->StartHighFly();
}

void GameController::EndFly() {
  if (player) player->EndHighFly();
}

}  // namespace wk
