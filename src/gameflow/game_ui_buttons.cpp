// GameUI: the handlers of the HUD buttons.
#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "persistence/spell_charges.h"
#include "platform/scene/game_object.h"
#include "player/hx_player.h"
#include "services/advertising_system.h"

namespace wk {
namespace {

// A true result means gc is non-null. The handlers take gc from run, so it also means run exists,
// which is why they can read run->player straight afterwards with no second test of run.
bool IsStarted(const GameController* gc) { return gc && gc->CanInteract(); }

// The count is read and then written back, so a stored 4 becomes 5.
void AddToCounter(const char* key) { HxPlayerPrefs::SetInt(key, HxPlayerPrefs::GetInt(key) + 1); }

// There is no default case: a type without one here does nothing, although MagicSpellPressed has
// already spent its charge by then. A new MagicType therefore needs its own case.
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
  GameController* gc = run ? run->game.get() : nullptr;
  if (IsStarted(gc) && run->player) run->player->Attack();
}

void GameUI::JumpPressed() {
  GameController* gc = run ? run->game.get() : nullptr;
  if (IsStarted(gc) && run->player) run->player->Jump();
}

void GameUI::DoubleRunPressed() {
  if (HxPlayer* p = Player()) p->StartDoubleRun();
}

void GameUI::DoubleRunReleased() {
  if (HxPlayer* p = Player()) p->EndDoubleRun();
}

void GameUI::FlyPressed() {
  if (GameController* gc = run ? run->game.get() : nullptr) gc->StartFly();
}

void GameUI::FlyReleased() {
  if (GameController* gc = run ? run->game.get() : nullptr) gc->EndFly();
}

// The tests that can refuse a cast come before Spend, so a refused press costs no charge, and Cast
// runs after Spend has succeeded.
void GameUI::MagicSpellPressed(MagicType type) {
  AdvertisingSystem::ShowAD();
  GameController* gc = run ? run->game.get() : nullptr;
  if (!IsStarted(gc) || !run->player) return;
  HxPlayer& player = *run->player;
  // A second invincibility cast would use up a charge while the first is still in effect. The
  // other spells stay available during that time.
  if (type == MagicType::kInvincibility && player.isInvincible) return;
  // A dead creature casts nothing, so it spends nothing either.
  if (player.IsDead()) return;
  // The button shows only while a charge is owned; a press that finds none (a stale button, a key
  // held through the last cast) must not cast for free.
  if (!run->spellCharges || !run->spellCharges->Spend(type)) {
    UpdateUI();
    return;
  }
  // The redraw follows Spend so that it works from the reduced number of charges.
  UpdateUI();
  Cast(player, type);
  PlayButtonClickSound();
}

void GameUI::CallPressed() {
  AdvertisingSystem::ShowAD();
  if (GameController* gc = run ? run->game.get() : nullptr) gc->AskForHelp();
}

void GameUI::DrinkButtonPressed() {
  // The flag is set before the controller is looked up, so it follows the button even when there
  // is no run.
  isDrinkButtonPressed = true;
  GameController* gc = run ? run->game.get() : nullptr;
  if (!gc) return;
  if (run->sounds) run->sounds->Play(Sound::kDrink);
  // StartDrink also serves the eat button, which passes true; false marks this as drinking.
  if (run->player) run->player->StartDrink(false);
}

void GameUI::DrinkButtonReleased() {
  // Clearing the flag first means that the early return below cannot leave it set.
  isDrinkButtonPressed = false;
  GameController* gc = run ? run->game.get() : nullptr;
  if (!gc) return;
  if (run->sounds) run->sounds->StopDrinkSound();
  if (run->player) run->player->EndDrink();
}

void GameUI::HideHudForMenu() {
  gameObject().SetActive(false);
  if (inGameMiniMapCanvasObj) inGameMiniMapCanvasObj->SetActive(false);
}

void GameUI::MenuPressed() {
  HideHudForMenu();
  if (menuUI) menuUI->OnGameMenuPressed();
  AddToCounter(kMenuPressCountKey);
  if (GameController* gc = run ? run->game.get() : nullptr) gc->MenuPressed();
  PlayButtonClickSound();
}

void GameUI::MiniMapPressed() {
  // Map presses in an online run are not counted, whereas MenuPressed counts its presses in either
  // kind of run.
  if (!InOnlineRun()) AddToCounter(kMapPressCountKey);
  if (GameController* gc = run ? run->game.get() : nullptr) gc->MapPressed();
  PlayButtonClickSound();
  // The menu opens over the world with its close button; the map page itself belongs to the menu.
  if (menuUI) menuUI->OnGameMenuPressed();
  HideHudForMenu();
}

void GameUI::ChatPressed() {
  if (chatPanel) chatPanel->SetActive(true);
}

void GameUI::ResumePressed() {
  GameController* gc = run ? run->game.get() : nullptr;
  // Resume acts while the controller refuses interaction. During normal play the press does
  // nothing and makes no click.
  if (!gc || gc->CanInteract()) return;
  gc->PauseGame(false);
  PlayButtonClickSound();
}

}  // namespace wk
