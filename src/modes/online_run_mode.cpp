/*
 * Runs an online match from its opening screen to the winner's announcement, with respawns in
 * between. StartMatch serves both the first start and each respawn. Won sets
 * isOnlineGameDecisionTaken, which IsOver reports and Respawn clears again.
 */
#include "modes/online_run_mode.h"

#include <string>

#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "menus/menu_ui.h"
#include "menus/settings_ui.h"
#include "multiplayer/room_match_maker_settings.h"
#include "platform/time/time_state.h"
#include "player/hx_player.h"

namespace wk {

const OperationTable& OnlineRunMode::Operations() const {
  static const OperationTable table = OperationTable::Of<OnlineRunMode>({
      {"GoBackToMainMenu", &OnlineRunMode::EndRun},
      {"AskForRespawn", &OnlineRunMode::AskForRespawn},
  });
  return table;
}

void OnlineRunMode::StartMatch(bool showMessage) {
  GameController* game = run ? run->game.get() : nullptr;
  if (!game) return;
  UIController* hud = run->hud.get();
  if (game->gameUI) game->gameUI->SetActive(true);
  if (game->miniMap) game->miniMap->SetActive(true);
  if (game->menuUI) game->menuUI->SetActive(false);
  if (hud && hud->menuUI && hud->menuUI->settingsUI) hud->menuUI->settingsUI->SetValues();
  if (hud && hud->gameUI) hud->gameUI->UpdateUI();
  game->state = Constants::kGameStateStarted;
  Time::SetTimeScale(1.0f);
  if (game->magicItemsParent) game->magicItemsParent->SetActive(false);
  // BeginRun passes true and Respawn false, so the kill limit (8 by default) is announced once and
  // not after each respawn.
  if (showMessage) {
    game->ShowMessage("第一个 " + std::to_string(RoomMatchMakerSettings::maxPlayerKills) + " 杀戮赢得比赛",
                      kStartMessageSeconds);
  }
}

void OnlineRunMode::OnPlayerPlaced() {
  if (SoundManager* s = run ? run->sounds.get() : nullptr) s->PlayGameBackgroundSound();
}

void OnlineRunMode::OnPlayerDied() {
  if (SoundManager* s = run ? run->sounds.get() : nullptr) s->Play(Sound::kMultiplayerLose);
}

void OnlineRunMode::EndRun() {
  if (run && run->game) run->game->GoBackToMainMenu();
}

void OnlineRunMode::Won() {
  if (isOnlineGameDecisionTaken || !run) return;
  // Set before anything is shown, so a repeated call neither replays the sound nor schedules a
  // second return to the menu.
  isOnlineGameDecisionTaken = true;
  if (SoundManager* s = run->sounds.get()) s->Play(Sound::kMultiplayerWin);
  UIController* hud = run->hud.get();
  if (hud) hud->DisableGameQuitButton();
  if (run->game) {
    run->game->ShowMessage("游戏结束 - 赢家是 " + (hud ? hud->GetWinnerPlayerName() : std::string()), kWinnerShownFor);
  }
  Invoke("GoBackToMainMenu", kWinnerShownFor);
}

void OnlineRunMode::AskForRespawn() {
  UIController* hud = run ? run->hud.get() : nullptr;
  if (!hud) return;
  // The buttons' callbacks can run after this method has returned, so they hold a Ref and test it
  // before use.
  Ref<OnlineRunMode> self(this);
  hud->ShowTwoButtonPopup(
      "Do you wish to respawn?",
      [self] {
        if (self) self->Respawn();
      },
      [self] {
        if (self) self->EndRun();
      });
}

void OnlineRunMode::Respawn() {
  if (!run) return;
  if (HxPlayer* p = run->player.get()) p->OnlineRespawn();
  if (run->game) run->game->isSliderEmptyCalled = false;
  // Left set, this flag would keep IsOver() true and make the next Won() return without announcing
  // anyone.
  isOnlineGameDecisionTaken = false;
  StartMatch(false);
  if (UIController* hud = run->hud.get()) hud->EnableGameQuitButton();
}

}  // namespace wk
