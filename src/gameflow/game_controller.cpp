/*
 * Runs the gameplay scene's flow: start-up, pausing, menus, points and joystick input. Awake
 * installs the shared hooks and joystick handlers, Start resets the session and launches timed
 * routines, and OnDestroy removes what Awake set up. The state field ties these together, since
 * joystick moves are passed on only while it says started. The HUD, sounds, player and enemy
 * generator are reached through the run object, and the calls to them are skipped when it or they
 * are absent.
 */
#include "gameflow/game_controller.h"

#include "camera_audio/hx_camera.h"
#include "camera_audio/sound_manager.h"
#include "common/run_mode.h"
#include "enemies/enemy_generator.h"
#include "gameflow/ui_controller.h"
#include "menus/menu_ui.h"
#include "modes/battles_controller.h"
#include "modes/battles_run_mode.h"
#include "persistence/controller.h"
#include "persistence/points_multiplier_controller.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/scene/engine.h"
#include "platform/services/application.h"
#include "platform/time/time_state.h"
#include "platform/ui/joystick.h"
#include "platform/ui/toggle.h"
#include "player/hx_player.h"

namespace wk {

UIController* GameController::Hud() const { return run ? run->hud.get() : nullptr; }
SoundManager* GameController::Sounds() const { return run ? run->sounds.get() : nullptr; }
HxPlayer* GameController::Player() const { return run ? run->player.get() : nullptr; }

// Pairs names with methods, built once on the first call. Start hands one of these names,
// PauseGameAfterDelay, to Invoke, so a renamed entry needs its callers changed too.
const OperationTable& GameController::Operations() const {
  static const OperationTable table = OperationTable::Of<GameController>({
      {"HideMessageLabel", &GameController::HideMessageLabel},
      {"ShowLowEnergyLabel", &GameController::ShowLowEnergyLabel},
      {"HideLowEnergyLabel", &GameController::HideLowEnergyLabel},
      {"RemoveHelpLabel", &GameController::RemoveHelpLabel},
      {"PauseGameAfterDelay", &GameController::PauseGameAfterDelay},
      {"ShowGameWon", &GameController::ShowGameWon},
      {"GoBackToMainMenu", &GameController::GoBackToMainMenu},
      {"ShowGameOverItems", &GameController::ShowGameOverItems},
  });
  return table;
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void GameController::Awake() {
  Time::SetTimeScale(1.0f);
  // Hooks already in place are left alone. The flag records that this controller installed them,
  // so that OnDestroy clears only its own.
  if (!Controller::gameFlowHooks) {
    installedHooks_ = true;
    Controller::gameFlowHooks = GameFlowHooks{
        [this] {
          if (SoundManager* s = Sounds()) s->Play(Sound::kAllBossesDefeat);
        },
        [this](const std::string& text, float seconds) { ShowTipText(text, seconds); },
        [this] { ShowGameWonAlert(); },
    };
  }
  if (joystick) {
    // OnDestroy removes these by index, so the order start, drag, end matters.
    joystickTokens_ = {joystick->onDragStart.Add([this](Vector2 v) { OnJoystickDragStart(v); }),
                       joystick->onDrag.Add([this](Vector2 v) { OnJoystickDrag(v); }),
                       joystick->onDragEnd.Add([this](Vector2 v) { OnJoystickDragEnd(v); })};
  }
}

void GameController::Start() {
  CheckRunServices(run.get());
  engine().resources().UnloadUnusedAssets();
  // Comes before the quality and level are read from Controller below.
  Controller::Init();
  Controller::SetQuality(Controller::GetQuality());
  ApplyShadowQuality();
  isUsingControls = false;
  helpLabelShowCount = 0;
  achLabelShowCount = 0;
  collectedCurrency = 0;
  // Taken before UpdateData runs, so the level the player already has is not announced as a
  // level-up.
  prevLevel = Controller::GetLevel();
  if (UIController* hud = Hud()) hud->UpdateGamePlayLevel();
  // Adding zero points brings the HUD's currency text and level up to date for the new session.
  UpdateData(0, Constants::kEnemyNone, Constants::kExtraNone);
  state = Constants::kGameStateNotStarted;
  StartRoutine("LoadingRoutine", LoadingRoutine());
  StartRoutine("AutoStartRoutine", AutoStartRoutine());
  if (GameObject* cam = engine().FindWithTag("MainCamera")) {
    if (auto* follow = cam->GetComponent<HxCamera>()) follow->RegisterForPlayerInitEvent();
  }
  // The pause comes half a second in, and only if the menu is still showing by then.
  Invoke("PauseGameAfterDelay", 0.5f);
}

void GameController::Update() {
  if (Input::GetKeyDown(Key::kEscape)) Application::Quit();
}

void GameController::OnDestroy() {
  if (joystick) {
    joystick->onDragStart.Remove(joystickTokens_[0]);
    joystick->onDrag.Remove(joystickTokens_[1]);
    joystick->onDragEnd.Remove(joystickTokens_[2]);
  }
  joystickTokens_.clear();
  // Drops the remaining listeners and pending timed calls, so none fires into a destroyed
  // controller.
  onInitPlayer.Clear();
  CancelInvoke();
  // The hooks capture this controller, so they must not outlive it.
  if (installedHooks_) {
    installedHooks_ = false;
    Controller::gameFlowHooks.reset();
  }
}

// Its one-second wait is followed by 4.5 more in StartAfterDelay, so this path marks the game as
// started after 5.5 seconds of waiting.
Routine GameController::LoadingRoutine() {
  co_await Wait(1.0);
  StartRoutine("StartAfterDelay", StartAfterDelay());
  if (miniMap) miniMap->SetActive(true);
  if (HxPlayer* player = Player()) {
    // Keeps physics contacts from turning the creature.
    if (Rigidbody* rb = player->GetComponent<Rigidbody>()) rb->set_freezeRotation(true);
    player->StartPlayingStartingSound();
  }
}

Routine GameController::StartAfterDelay() {
  co_await Wait(4.5);
  state = Constants::kGameStateStarted;
}

// Carries out the restart request held in restartType, one fixed step after the start. Without a
// menu, the branches that need one do nothing with it.
Routine GameController::AutoStartRoutine() {
  co_await NextFixedStep();
  MenuUI* menu = Hud() ? Hud()->menuUI.get() : nullptr;
  switch (restartType) {
    case RestartType::kMoreGames:
      if (menu) menu->ShowMoreGamesPage();
      break;
    case RestartType::kOffline:
      // The mode is chosen first, so it is in place when the menu starts the game.
      if (run) run->ChooseMode(RunModeKind::kOffline);
      if (menu) menu->PlayOfflineGame();
      break;
    case RestartType::kBattles:
      // The level played before the reload; a level that cannot start leaves the menu open.
      if (BattlesController* levels = run ? OfferedBattleLevels(*run) : nullptr) {
        levels->Init(BattlesController::lastLevelNumber);
      }
      break;
    case RestartType::kNone:
      break;
  }
  // Cleared whichever branch ran, so a request is acted on once.
  restartType = RestartType::kNone;
}

void GameController::PauseGameAfterDelay() {
  // If the menu has already been closed, pausing now would stop a game in progress.
  if (menuUI && menuUI->activeSelf()) SetState(Constants::kGameStatePaused, 0.0f);
}

// Sets state and time scale together. The calls here pair paused with 0 and started with 1, and a
// mismatch would let the world move while joystick input is ignored.
void GameController::SetState(Constants::GameState s, float timeScale) {
  state = s;
  Time::SetTimeScale(timeScale);
}

void GameController::ApplyShadowQuality() {
  if (!shadowsLight) return;
  // Only the high setting gets shadows; any other turns them off.
  shadowsLight->shadows =
      Controller::GetQuality() == Constants::kQualityHigh ? LightShadows::kSoft : LightShadows::kNone;
}

// ---- Flow ----------------------------------------------------------------------------------------

void GameController::PauseGame(bool isPaused) {
  if (isPaused) {
    SetState(Constants::kGameStatePaused, 0.0f);
  } else {
    // Resuming leads to started whatever the state was before, even if the opening delay has not
    // run out.
    SetState(Constants::kGameStateStarted, 1.0f);
  }
}

void GameController::MenuPressed() {
  if (HxPlayer* player = Player()) player->StopRunningSound();
  if (menuUI) menuUI->SetActive(true);
  if (gameUI) gameUI->SetActive(false);
  SetState(Constants::kGameStatePaused, 0.0f);
  // The full map comes back with the menu if it was being shown.
  if (isShowingMap && fullMiniMap) fullMiniMap->SetActive(true);
}

// A missing run or mode counts as offline, so the game pauses then as well. Online, both state and
// time scale are left as they were.
void GameController::MapPressed() {
  // Online the room plays on behind the map.
  if (!(run && run->mode && run->mode->IsOnline())) SetState(Constants::kGameStatePaused, 0.0f);
  if (HxPlayer* player = Player()) player->StopRunningSound();
  if (menuUI) menuUI->SetActive(true);
  if (gameUI) gameUI->SetActive(false);
  if (isShowingMap && fullMiniMap) fullMiniMap->SetActive(true);
  if (mapToggle) mapToggle->SetIsOn(true);
}

void GameController::RestartPressed() {
  // A restart can be asked for while the game is paused, so time is set running again before the
  // scene reloads.
  Time::SetTimeScale(1.0f);
  engine().resources().UnloadUnusedAssets();
  engine().scenes().LoadScene(engine().scenes().activeSceneName());
}

void GameController::HomePressed() { LoadLevel("MenuScene"); }

void GameController::LoadLevel(const std::string& name) {
  engine().resources().UnloadUnusedAssets();
  engine().scenes().LoadScene(name);
}

// Adds points to the session total, refreshes the HUD and announces a new level. A reward of 60
// with a multiplier of 2 adds 120; a multiplier of 1 or less leaves it at 60.
void GameController::UpdateData(int val, Constants::EnemyType, Constants::ExtraType) {
  int multiplier = PointsMultiplierController::GetMultiplier();
  if (multiplier > 1) val *= multiplier;
  collectedCurrency += val;
  UIController* hud = Hud();
  if (hud) hud->UpdateGameplayCurrencyText(collectedCurrency);
  int level = Controller::GetLevel();
  if (hud) hud->UpdateGamePlayLevel();
  // Going from level 3 straight to 5 gives one sound and one notice. A lower level changes
  // nothing, because prevLevel only rises here.
  if (level > prevLevel) {
    prevLevel = level;
    if (SoundManager* s = Sounds()) s->Play(Sound::kLevelUp);
    ShowAchNotification("等级提升", 5);
  }
}

void GameController::RefillEnergy() {
  if (UIController* hud = Hud()) hud->RefillHealth();
  if (SoundManager* s = Sounds()) s->Play(Sound::kHealthRecharge);
}

void GameController::ReduceEnemies(Enemy* enemy) {
  // Without a run or a generator the call does nothing.
  if (EnemyGenerator* g = run ? run->enemies.get() : nullptr) g->ReduceEnemies(enemy);
}

void GameController::CallEnemyGenerator() {
  if (EnemyGenerator* g = run ? run->enemies.get() : nullptr) g->Init();
}

void GameController::StopJoystickMovement() {
  if (joystick) joystick->EndDrag();
}

// ---- Joystick ------------------------------------------------------------------------------------

void GameController::OnJoystickDragStart(Vector2 v) {
  // Input is ignored until the game has started and while it is paused.
  if (state != Constants::kGameStateStarted) return;
  onMove.Raise(Vector2::Scale(v, joystickMultiplier));
  isUsingControls = true;
}

void GameController::OnJoystickDrag(Vector2 v) {
  if (state != Constants::kGameStateStarted) return;
  // Scales each axis by itself: a drag of (0.5, 1) with a multiplier of (2, 3) raises (1, 3).
  onMove.Raise(Vector2::Scale(v, joystickMultiplier));
}

void GameController::OnJoystickDragEnd(Vector2) {
  if (state != Constants::kGameStateStarted) return;
  // Sends zero whatever the release position, so that listeners do not keep the last direction.
  onMove.Raise(Vector2::zero());
  isUsingControls = false;
}

}  // namespace wk
