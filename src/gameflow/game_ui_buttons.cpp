// GameUI: the handlers of the HUD buttons.
#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "menus/magic_spell_button.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/scene/game_object.h"
#include "player/hx_player.h"
#include "services/advertising_system.h"

namespace wk {
namespace {

bool IsStarted(const GameController* gc) { return gc && gc->CanInteract(); }

void AddToCounter(const char* key) { HxPlayerPrefs::SetInt(key, HxPlayerPrefs::GetInt(key) + 1); }

void Cast(HxPlayer& player, MagicType type) {
  switch (type) {
    case MagicType::kFireball:
      player.ThrowFireball();
      break;
    case MagicType::kLightening:
      player.ApplyThunderbolt();
      break;
    case MagicType::kIceBall:
      player.ThrowIceBall();
      break;
    case MagicType::kInvincibility:
      player.ApplyInvincibility();
      break;
    case MagicType::kHealth:
      player.ApplyHealth();
      break;
    case MagicType::kPlasma:
      player.ApplyPlasma();
      break;
    case MagicType::kPoison:
      player.ApplyPoison();
      break;
    case MagicType::kSuper:
      player.ApplySuper();
      break;
  }
}

}  // namespace

void GameUI::AttackPressed() {
  GameController* gc = GameController::SharedController();
  if (IsStarted(gc) && gc->player) gc->player->Attack();
}

void GameUI::JumpPressed() {
  GameController* gc = GameController::SharedController();
  if (IsStarted(gc) && gc->player) gc->player->Jump();
}

void GameUI::DoubleRunPressed() {
  if (HxPlayer* p = Player()) p->StartDoubleRun();
}

void GameUI::DoubleRunReleased() {
  if (HxPlayer* p = Player()) p->EndDoubleRun();
}

void GameUI::FlyPressed() {
  if (GameController* gc = GameController::SharedController()) gc->StartFly();
}

void GameUI::FlyReleased() {
  if (GameController* gc = GameController::SharedController()) gc->EndFly();
}

void GameUI::MagicSpellPressed(MagicType type) {
  AdvertisingSystem::ShowAD();
  GameController* gc = GameController::SharedController();
  if (!IsStarted(gc) || !gc->player) return;
  HxPlayer& player = *gc->player;
  if (type == MagicType::kInvincibility && player.isInvincible) return;
  // A dead creature casts nothing, so it spends nothing either.
  if (player.IsDead()) return;
  // The button shows only while a charge is owned; a press that finds none (a stale button, a key
  // held through the last cast) must not cast for free.
  if (MagicSpellButton::GetMagicSpellCount(type) <= 0) {
    UpdateUI();
    return;
  }
  MagicSpellButton::UpdateMagicSpellCount(type, -1);
  UpdateUI();
  Cast(player, type);
  PlayButtonClickSound();
}

void GameUI::CallPressed() {
  AdvertisingSystem::ShowAD();
  if (GameController* gc = GameController::SharedController()) gc->AskForHelp();
}

void GameUI::DrinkButtonPressed() {
  isDrinkButtonPressed = true;
  GameController* gc = GameController::SharedController();
  if (!gc) return;
  if (gc->soundManager) gc->soundManager->PlayDrinkSound();
  if (gc->player) gc->player->StartDrink(false);
}

void GameUI::DrinkButtonReleased() {
  isDrinkButtonPressed = false;
  GameController* gc = GameController::SharedController();
  if (!gc) return;
  if (gc->soundManager) gc->soundManager->StopDrinkSound();
  if (gc->player) gc->player->EndDrink();
}

void GameUI::HideHudForMenu() {
  gameObject().SetActive(false);
  if (inGameMiniMapCanvasObj) inGameMiniMapCanvasObj->SetActive(false);
}

void GameUI::MenuPressed() {
  HideHudForMenu();
  if (menuUI) menuUI->OnGameMenuPressed();
  AddToCounter(kMenuPressCountKey);
  if (GameController* gc = GameController::SharedController()) gc->MenuPressed();
  PlayButtonClickSound();
}

void GameUI::MiniMapPressed() {
  if (Controller::gameModeType == GameModeType::kOffline) AddToCounter(kMapPressCountKey);
  if (GameController* gc = GameController::SharedController()) gc->MapPressed();
  PlayButtonClickSound();
  // The menu opens over the world with its close button; the map page itself belongs to the menu.
  if (menuUI) menuUI->OnGameMenuPressed();
  HideHudForMenu();
}

void GameUI::ChatPressed() {
  if (chatPanel) chatPanel->SetActive(true);
}

void GameUI::ResumePressed() {
  GameController* gc = GameController::SharedController();
  if (!gc || gc->CanInteract()) return;
  gc->PauseGame(false);
  PlayButtonClickSound();
}

}  // namespace wk
