/*
 * Opens and closes the menu over the game, starts runs and serves the popups that the pages share.
 * PlayOfflineGame hides the menu, shows the HUD, unpauses and begins the run's mode;
 * OnGameMenuPressed brings the menu back and OnClosePressed leaves it again. IsRunUnderway decides
 * between starting and resuming, and whether the close button shows. Scene references are tested
 * before use, so a scene may leave some of them unset.
 */
#include "menus/menu_ui.h"

#include "camera_audio/sound_manager.h"
#include "common/run_mode.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "menus/get_points_ui.h"
#include "menus/main_page_ui.h"
#include "menus/settings_ui.h"
#include "menus/show_items.h"
#include "menus/spell_shop_ui.h"
#include "menus/upgrades_ui.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "widgets/popup.h"
#include "widgets/two_button_popup.h"

namespace wk {

const OperationTable& MenuUI::Operations() const {
  // Built on the first call and shared by all menus; it maps the outside name to the method.
  static const OperationTable table = OperationTable::Of<MenuUI>({
      {"Coin_CallBack", &MenuUI::Coin_CallBack},
  });
  return table;
}

void MenuUI::Start() {
  // Takes the selection only if the menu is really visible at start, so a hidden menu does not
  // grab keyboard input.
  if (menuAObj && menuAObj->activeInHierarchy()) SelectDefault();
}

bool MenuUI::IsRunUnderway() const {
  GameController* gc = run ? run->game.get() : nullptr;
  // runStarted_ is set by PlayOfflineGame and never cleared, so it holds for the life of this
  // menu; isGameStarted covers a run that did not start here.
  return runStarted_ || (gc && gc->isGameStarted);
}

void MenuUI::SelectDefault() {
  // The order of the list is the priority: the first usable control wins, and unset entries are
  // skipped.
  for (const Ref<Selectable>& s : defaultSelection) {
    if (s && s->IsInteractable()) {
      s->Select();
      return;
    }
  }
}

void MenuUI::HideMenu() {
  if (menuAObj) menuAObj->SetActive(false);
  if (characterEditor) characterEditor->SetActive(false);
  if (menuPanel) menuPanel->SetActive(false);
}

void MenuUI::ShowHud() {
  if (gameUI) gameUI->gameObject().SetActive(true);
  if (inGameMiniMap) inGameMiniMap->SetActive(true);
}

void MenuUI::RefreshHud() {
  if (gameUI) gameUI->UpdateUI();
}

void MenuUI::PlayOfflineGame() {
  // A press during a run becomes a resume, so BeginRun below is not reached a second time.
  if (IsRunUnderway()) {
    OnClosePressed();
    return;
  }
  HideMenu();
  ShowHud();
  GameController* gc = run ? run->game.get() : nullptr;
  if (gc) gc->PauseGame(false);
  if (settingsUI) settingsUI->SetValues();
  RefreshHud();
  PlayButtonClickSound();
  if (showItems) showItems->Show();
  // Set before BeginRun, so code that asks IsRunUnderway while the mode is starting already gets
  // true.
  runStarted_ = true;
  if (!run) return;
  // Played from the menu, a run is offline or a battle (a room starts from the matchmaker).
  if (run->IsOnline()) run->ChooseMode(RunModeKind::kOffline);
  if (run->mode) run->mode->BeginRun();
}

void MenuUI::OnGameMenuPressed() {
  if (menuAObj) menuAObj->SetActive(true);
  if (menuPanel) menuPanel->SetActive(true);
  if (characterEditor) characterEditor->SetActive(false);
  if (closeButton) closeButton->SetActive(IsRunUnderway());
  if (mainPageUI) mainPageUI->ShowButtons();
  SelectDefault();
}

void MenuUI::OnClosePressed() {
  HideMenu();
  ShowHud();
  GameController* gc = run ? run->game.get() : nullptr;
  // Only a paused game is resumed; closing the menu in another state leaves that state as it is.
  if (gc && gc->GameState() == Constants::kGameStatePaused) gc->PauseGame(false);
  if (settingsUI) settingsUI->SetValues();
  if (SoundManager* s = Sounds()) s->ApplyVolume();
  RefreshHud();
  PlayButtonClickSound();
}

void MenuUI::ShowGameOver() {
  if (menuAObj) menuAObj->SetActive(true);
  // The root is switched on while the panel with the pages and tabs is switched off, so the
  // game-over page appears without them.
  if (menuPanel) menuPanel->SetActive(false);
  if (gameOverPage) gameOverPage->SetActive(true);
}

void MenuUI::ShowMoreGamesPage() {
  if (moreGamesToggle) moreGamesToggle->SetIsOn(true);
}

void MenuUI::UpdateUI() {
  if (mainPageUI) mainPageUI->UpdateUI();
  if (GameController* gc = run ? run->game.get() : nullptr; gc && gc->resetBossesRectTransform) {
    // The reset button needs all three groups defeated; one remaining boss, super boss or clan
    // hides it again on the next refresh.
    bool allDefeated = Controller::AreAllBossesDefeated() && Controller::AreAllSuperBossesDefeated() &&
                       Controller::AreAllEnemyClansDefeated();
    gc->resetBossesRectTransform->SetActive(allDefeated);
  }
  if (upgradesUI) upgradesUI->UpdateUI();
  if (getPointsUI) getPointsUI->UpdateUI();
  if (spellShopUI) spellShopUI->UpdateUI();
}

void MenuUI::Init() {
  if (upgradesUI) upgradesUI->Init();
  if (closeButton) closeButton->SetActive(IsRunUnderway());
}

void MenuUI::OnRateUsPressed() {
  PlayButtonClickSound();
  switch (Application::platform()) {
    case RuntimePlatform::kAndroid:
      Application::OpenURL("market://details?id=" + Controller::googlePackageName);
      break;
    case RuntimePlatform::kIPhonePlayer:
      Application::OpenURL("itms-apps://itunes.apple.com/app/id" + Controller::appleId + "?action=write-review");
      break;
    case RuntimePlatform::kLinuxPlayer:
      // No store page is opened on this platform; the press only makes its click.
      break;
  }
}

void MenuUI::Coin_CallBack() {
  Controller::UpdateCurrency(kCoinReward);
  if (GameController* gc = run ? run->game.get() : nullptr) {
    // The same amount goes to the game flow with no enemy and no extra attached, and the refresh
    // below then shows the new total.
    gc->UpdateData(kCoinReward, Constants::kEnemyNone, Constants::kExtraNone);
  }
  UpdateUI();
}

void MenuUI::ShowPopup(const std::string& text, std::function<void()> callback, bool showButton) {
  // Without a popup object the callback is dropped and never called, so callers must not rely on
  // it to carry on.
  if (popup) popup->Init(text, std::move(callback), showButton);
}

void MenuUI::ShowClosablePopup(const std::string& text) {
  // The popup can keep the callback longer than the menu lives, hence the Ref and its test.
  Ref<MenuUI> self(this);
  ShowPopup(
      text,
      [self] {
        if (self) self->HidePopup();
      },
      true);
}

void MenuUI::SetPopupText(const std::string& text) {
  if (popup) popup->SetText(text);
}

void MenuUI::HidePopup() {
  if (popup) popup->Hide();
}

void MenuUI::AskQuestion(const std::string& text, std::function<void()> yes, std::function<void()> no) {
  // Either answer may be an empty function: the double-points offer passes nullptr for `no`.
  if (twoButtonPopup) twoButtonPopup->Init(text, std::move(yes), std::move(no));
}

}  // namespace wk
