// GameController: the steps runs end with (the chosen mode decides which) and how the player is
// placed.
#include "camera_audio/sound_manager.h"
#include "common/run_mode.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "persistence/controller.h"
#include "platform/audio/audio_listener.h"
#include "platform/render/mini_map.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"

namespace wk {

void GameController::SliderEmpty() {
  if (isSliderEmptyCalled) return;
  isSliderEmptyCalled = true;
  // An empty bar has no player as the killer.
  if (HxPlayer* player = Player()) player->Die(-1);
  if (run && run->mode) run->mode->OnPlayerDied();
}

void GameController::ShowGameOverItems() {
  if (state == Constants::kGameStateEnded) return;
  state = Constants::kGameStateEnded;
  if (EnemyGenerator* g = run ? run->enemies.get() : nullptr) g->StopGeneration();
  if (resetBossesRectTransform) {
    bool allDefeated = Controller::AreAllBossesDefeated() && Controller::AreAllSuperBossesDefeated() &&
                       Controller::AreAllEnemyClansDefeated();
    resetBossesRectTransform->SetActive(allDefeated);
  }
  CancelLowEnergyCalls();
  HideMessageLabel();
  if (UIController* hud = Hud()) hud->ShowGameOverItems();
  if (SoundManager* s = Sounds()) s->Play(Sound::kGameOver);
}

void GameController::GoBackToMainMenu() {
  // The camera rides on the player; it goes back to the scene so it outlives the player.
  if (GameObject* camera = engine().FindWithTag("MainCamera")) {
    camera->transform().SetParent(transform().parent(), true);
    if (auto* listener = camera->GetComponent<AudioListener>()) listener->set_enabled(true);
  }
  RestartPressed();
}

void GameController::InitializePlayer() {
  const std::string path = std::string(ReskinGameTypeName(CurrentSkin)) + "/Player";
  HxPlayer* newPlayer = nullptr;
  if (const Template* t = engine().resources().FindTemplate(path)) {
    GameObject* go = InstantiateInRun(run, *t, t->position, t->rotation);
    go->transform().SetLocalScale(Vector3::one());
    newPlayer = go->GetComponent<HxPlayer>();
  }
  if (magicItemsParent) magicItemsParent->SetActive(true);
  if (UIController* hud = Hud()) hud->InitializeHealth(Controller::GetStrength());
  if (newPlayer) InitializeItems(newPlayer, false);
  ShowStartingMessage();
}

void GameController::InitializeItems(HxPlayer* newPlayer, bool isOnlineGame) {
  if (run) run->player = Ref<HxPlayer>(newPlayer);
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
  isGameStarted = true;
  if (run && run->mode) run->mode->OnPlayerPlaced();
  if (UIController* hud = Hud()) {
    hud->SetupScoreText();
    hud->SetupChatItems(isOnlineGame);
    hud->UpdateUI();  // the buttons that depend on the creature (flying high)
  }
}

void GameController::StartFly() {
  if (HxPlayer* player = Player()) player->StartHighFly();
}

void GameController::EndFly() {
  if (HxPlayer* player = Player()) player->EndHighFly();
}

}  // namespace wk
