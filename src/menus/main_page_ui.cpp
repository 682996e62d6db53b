/*
 * Runs the main page's button groups, name field and double-points offer. The offline and battle
 * buttons first open a group; its start button then chooses the run's mode and hands over to
 * MenuUI::PlayOfflineGame. The offer goes from On2XPressed through the menu's question and
 * AcceptOffer to RewardVideoCompleted. While the multiplier is active, On2XPressed opens a
 * countdown instead, which Update redraws as long as shouldUpdateTime is set.
 */
#include "menus/main_page_ui.h"

#include <chrono>

#include "common/text_format.h"
#include "gameflow/game_controller.h"
#include "menus/firstnum.h"
#include "menus/menu_ui.h"
#include "menus/show_items.h"
#include "persistence/controller.h"
#include "persistence/points_multiplier_controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "platform/ui/input_field.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/ad_manager.h"
#include "services/advertising_system.h"

namespace wk {
namespace {

constexpr const char* kDoublePointsText = "你得到了2倍的冒险点";

void SetActive(const Ref<GameObject>& go, bool active) {
  if (go) go->SetActive(active);
}

// The group's buttons replace the ones just pressed, which lose the selection as they hide.
void SelectFirstIn(GameObject* group) {
  if (!group) return;
  for (Selectable* s : group->GetComponentsInChildren<Selectable>()) {
    // Controls that cannot be used are skipped; if none can be used, the selection stays as it
    // was.
    if (s->IsInteractable()) {
      s->Select();
      return;
    }
  }
}

}  // namespace

MainPageUI::MainPageUI() : grantRewardWhenVideoStarts(!Application::isMobilePlatform()) {}

void MainPageUI::Awake() {
  // The flag is set before the load, so the page created by the reloaded scene finds 1 and does
  // not load again. It is spent even when the active scene is not registered and no load follows.
  if (Firstnum* first = Firstnum::Instance.get(); first && first->onetime == 0) {
    first->onetime = 1;
    SceneManager& scenes = engine().scenes();
    if (scenes.IsRegistered(scenes.activeSceneName())) scenes.LoadScene(scenes.activeSceneName());
  }
  // The handler holds a plain `this`, so its token is kept and OnDestroy removes it; otherwise a
  // later edit would call into a destroyed page.
  if (nameTextField) nameToken_ = nameTextField->onEndEdit.Add([this](const std::string& t) { OnNameEdited(t); });
}

void MainPageUI::OnDestroy() {
  if (nameTextField) nameTextField->onEndEdit.Remove(nameToken_);
}

void MainPageUI::OnEnable() {
  ShowButtons();
  UpdateUI();
}

void MainPageUI::UpdateUI() {
  // A focused field is left alone so that a refresh does not overwrite what the player is typing.
  // Setting the text without notifying keeps the refresh from coming back through OnNameEdited.
  if (nameTextField && !nameTextField->isFocused()) nameTextField->SetTextWithoutNotify(Controller::GetUserName());
  if (levelText) levelText->set_text(std::to_string(Controller::GetLevel()));
  if (gameTitleText) gameTitleText->set_text(Controller::gameTitleMenu);
  if (totalAdventurePointsText) totalAdventurePointsText->set_text(FormatThousands(Controller::GetCurrency()));
}

void MainPageUI::ShowOnly(GameObject* shown) {
  // Groups are compared by object, so passing null hides all of them. Groups that are not set are
  // skipped.
  for (const Ref<GameObject>* g : {&mainItemsObj, &offlineItemsObj, &battleItemsObj, &onlineItemsObj, &runItemsObj}) {
    if (*g) (*g)->SetActive(g->get() == shown);
  }
}

void MainPageUI::ShowButtons() {
  // Without a runItemsObj the ways to play stay on screen even during a run, so the page is not
  // left empty.
  bool duringRun = menuUI && menuUI->IsRunUnderway() && runItemsObj;
  ShowOnly(duringRun ? runItemsObj.get() : mainItemsObj.get());
}

void MainPageUI::OnNameEdited(const std::string& text) {
  if (!text.empty()) {
    Controller::SetUserName(text);
    return;
  }
  if (nameTextField) nameTextField->SetTextWithoutNotify(Controller::GetUserName());
}

// ---- Ways to play ------------------------------------------------------------------------------

void MainPageUI::OnOnlineGamePressed() {
  AdvertisingSystem::ADShowNative();
  if (menuUI && menuUI->showItems) menuUI->showItems->Show();
  if (run) run->ChooseMode(RunModeKind::kOnline);
  // Rooms are joined through the matchmaker once online play exists; until then its page says so.
  ShowOnly(onlineItemsObj.get());
  SelectFirstIn(onlineItemsObj.get());
  PlayButtonClickSound();
}

void MainPageUI::OnOnlineBackPressed() {
  ShowButtons();
  SelectFirstIn(mainItemsObj.get());
}

void MainPageUI::OnOfflineGamePressed() {
  AdvertisingSystem::ADShowNative();
  ShowOnly(offlineItemsObj.get());
  SelectFirstIn(offlineItemsObj.get());
  PlayButtonClickSound();
}

void MainPageUI::OnStartOfflineGamePressed() {
  // The mode must be chosen before PlayOfflineGame, which begins the run with whatever mode is set
  // by then.
  if (run) run->ChooseMode(RunModeKind::kOffline);
  if (menuUI) menuUI->PlayOfflineGame();
}

void MainPageUI::OnBattlePressed() {
  AdvertisingSystem::ADShowNative();
  ShowOnly(battleItemsObj.get());
  SelectFirstIn(battleItemsObj.get());
  PlayButtonClickSound();
}

void MainPageUI::OnStartBattlesGamePressed() {
  // As with the offline start, the mode comes first; the menu call is the same for both, and only
  // the mode makes this run a battle.
  if (run) run->ChooseMode(RunModeKind::kBattles);
  if (menuUI) menuUI->PlayOfflineGame();
}

void MainPageUI::OnOfflineBackPressed() {
  AdvertisingSystem::ShowCpVideoAd();
  ShowButtons();
  SelectFirstIn(mainItemsObj.get());
}

void MainPageUI::OnBattlesBackPressed() {
  AdvertisingSystem::ShowCpVideoAd();
  ShowButtons();
  SelectFirstIn(mainItemsObj.get());
}

void MainPageUI::OnContinuePressed() {
  if (menuUI) menuUI->OnClosePressed();
}

void MainPageUI::OnRestartPressed() {
  // The restart is counted before the game controller is asked for it, and also when there is no
  // controller.
  Controller::UpdateRestartCount();
  if (GameController* gc = run ? run->game.get() : nullptr) gc->RestartPressed();
  PlayButtonClickSound();
}

// ---- Other pages -------------------------------------------------------------------------------

void MainPageUI::OnEditorPressed() {
  if (characterEditor) characterEditor->SetActive(true);
  PlayButtonClickSound();
}

void MainPageUI::OnMoreGamesPressed() { AdvertisingSystem::ADShowMoreExciting(); }

void MainPageUI::OnGetPointsPressed() {
  gameObject().SetActive(false);
  SetActive(getPointsObj, true);
  if (mainToggle) mainToggle->SetIsOn(false);
  if (getPointsToggle) getPointsToggle->SetIsOn(true);
  PlayButtonClickSound();
}

void MainPageUI::OnMagicPressed() {
  if (magicToggle) magicToggle->SetIsOn(true);
  PlayButtonClickSound();
}

// ---- Double points -----------------------------------------------------------------------------

std::string MainPageUI::CountdownText(long long secondsLeft) {
  // The time left can be negative once the offer has expired; it is then shown as 00:00. Otherwise
  // 125 seconds give 125 / 60 = 2 and 125 % 60 = 5, so "02:05".
  if (secondsLeft < 0) secondsLeft = 0;
  return std::string(kDoublePointsText) + "\n\n" + TwoDigits(static_cast<int>(secondsLeft / 60)) + ":" +
         TwoDigits(static_cast<int>(secondsLeft % 60));
}

void MainPageUI::On2XPressed() {
  PlayButtonClickSound();
  if (!menuUI) return;
  // A multiplier above 1 means the offer is already active, so the time left is shown and no
  // second video is offered.
  if (PointsMultiplierController::GetMultiplier() > 1) {
    Ref<MainPageUI> self(this);
    menuUI->ShowPopup(
        kDoublePointsText,
        [self] {
          // The button must end the countdown as well as hide the popup; with the flag still set,
          // Update would go on writing the time into a popup that may by then show another
          // message.
          if (self) self->StopCountdown();
        },
        true);
    // Comes after ShowPopup, whose plain text the first countdown text replaces at once.
    StartCountdown();
    return;
  }
  // The answer comes later, so the callback holds a Ref and does nothing if the page has gone
  // meanwhile.
  Ref<MainPageUI> self(this);
  menuUI->AskQuestion(
      "Do you want to watch an ad and DOUBLE your points for the next " +
          std::to_string(PointsMultiplierController::timeInMinutesFor2X) + " minutes?",
      [self] {
        if (self) self->AcceptOffer();
      },
      nullptr);
}

void MainPageUI::AcceptOffer() {
  // With no video to show, nothing is registered and the multiplier stays unchanged.
  if (!AdManager::ShowRewardedVideo()) {
    if (menuUI) menuUI->ShowClosablePopup("没有可用的视频\n请稍后再试。");
    return;
  }
  Ref<MainPageUI> self(this);
  AdManager::RegisterRewardVideoCompletion([self] {
    if (self) self->RewardVideoCompleted();
  });
  // Where starting counts as watching, the reward is given here, and RewardVideoCompleted also
  // removes the registration just made.
  if (grantRewardWhenVideoStarts) RewardVideoCompleted();
}

void MainPageUI::RewardVideoCompleted() {
  // This message takes the place of whatever the shared popup showed before.
  if (menuUI) menuUI->ShowClosablePopup("你已启用2倍冒险点");
  AdManager::UnRegisterRewardVideoCompletion();
  PointsMultiplierController::SetMultiplier(defaultMultiplier);
}

void MainPageUI::StartCountdown() {
  shouldUpdateTime = true;
  // Writes the first time now, without waiting for the next Update.
  UpdateCountdown();
}

void MainPageUI::StopCountdown() {
  shouldUpdateTime = false;
  if (menuUI) menuUI->HidePopup();
}

void MainPageUI::Update() {
  if (shouldUpdateTime) UpdateCountdown();
}

void MainPageUI::UpdateCountdown() {
  using namespace std::chrono;
  // Taken afresh from the expiry time on each call, so skipped or slow frames cause no drift. The
  // cast drops fractions: 59.9 seconds count as 59, and anything under one second as 0, which
  // closes the popup.
  auto left =
      duration_cast<seconds>(PointsMultiplierController::GetExpiryDateTime() - PointsMultiplierController::Now())
          .count();
  if (left <= 0) StopCountdown();
  if (menuUI) menuUI->SetPopupText(CountdownText(left));
}

}  // namespace wk
