/*
 * Passes calls from the rest of the game on to the HUD, the menu and the message panel, testing
 * each target first so that a scene lacking one skips the call. Awake runs Controller::Init before
 * Start initialises the HUD and then the menu. The state kept here is the online score list:
 * adding, changing or removing a row ends in a redraw that sorts it, and the winner lookup relies
 * on that order.
 */
#include "gameflow/ui_controller.h"

#include <algorithm>

#include "gameflow/game_ui.h"
#include "gameflow/ui_messages_panel.h"
#include "menus/menu_ui.h"
#include "menus/settings_ui.h"
#include "persistence/controller.h"
#include "persistence/spell_charges.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace wk {

void UIController::Awake() { Controller::Init(); }

void UIController::Start() {
  if (gameUI) gameUI->Init();
  // The menu is redrawn right after its Init, so it does not wait for a later change to show
  // current values.
  if (menuUI) {
    menuUI->Init();
    menuUI->UpdateUI();
  }
}

void UIController::InitializeHealth(int health) {
  if (gameUI) gameUI->InitializeHealth(health);
}
// Without a HUD the answer is false and no health is taken off, so a caller cannot tell a missing
// HUD from a false returned by the HUD itself.
bool UIController::ReduceHealth(int decValue) { return gameUI && gameUI->ReduceHealth(decValue); }
void UIController::HealPlayerHealth(float healVal) {
  if (gameUI) gameUI->HealPlayerHealth(healVal);
}
// Both the HUD and its slider are tested, since either may be unset; the 0 returned then looks the
// same as an empty bar.
float UIController::HealthValue() const {
  return gameUI && gameUI->healthSlider ? gameUI->healthSlider->CurrentValue() : 0.0f;
}
void UIController::RefillHealth() {
  if (gameUI) gameUI->RefillHealth();
}
void UIController::RefillWater() {
  if (gameUI) gameUI->RefillWater();
}
void UIController::RefillHunger() {
  if (gameUI) gameUI->RefillHunger();
}
void UIController::RefillStamina() {
  if (gameUI) gameUI->RefillStamina();
}
void UIController::DepleteHunger() {
  if (gameUI) gameUI->DepleteHunger();
}
// As with ReduceHealth, a missing HUD gives false.
bool UIController::DepleteStaminaBar() { return gameUI && gameUI->DepleteStaminaBar(); }
void UIController::UpdateGamePlayLevel() {
  if (gameUI) gameUI->UpdateGamePlayLevel();
}
void UIController::UpdateGameplayCurrencyText(int collected) {
  if (gameUI) gameUI->UpdateGameplayCurrencyText(collected);
}
void UIController::EnableGameQuitButton() {
  if (gameUI) gameUI->EnableGameQuitButton();
}
void UIController::DisableGameQuitButton() {
  if (gameUI) gameUI->DisableGameQuitButton();
}
void UIController::EnableCallButton() {
  if (gameUI) gameUI->EnableCallButton();
}
void UIController::DisableCallButton() {
  if (gameUI) gameUI->DisableCallButton();
}
void UIController::ShowDrinkButton(bool show) {
  if (gameUI) gameUI->ShowDrinkButton(show);
}
void UIController::DrinkButtonPressed() {
  if (gameUI) gameUI->DrinkButtonPressed();
}
void UIController::DrinkButtonReleased() {
  if (gameUI) gameUI->DrinkButtonReleased();
}
void UIController::ShowEatButton(bool show) {
  if (gameUI) gameUI->ShowEatButton(show);
}
void UIController::ShowPickUpButton(bool show) {
  if (gameUI) gameUI->ShowPickUpButton(show);
}
void UIController::ShowDropDownButton(bool show) {
  if (gameUI) gameUI->ShowDropDownButton(show);
}
void UIController::EatButtonPressed() {
  if (gameUI) gameUI->EatButtonPressed();
}
void UIController::EatButtonReleased() {
  if (gameUI) gameUI->EatButtonReleased();
}
void UIController::PickUpPressed() {
  if (gameUI) gameUI->PickUpPressed();
}
void UIController::DropDownPressed() {
  if (gameUI) gameUI->DropDownPressed();
}
void UIController::UpdateUI() {
  if (gameUI) gameUI->UpdateUI();
}
void UIController::SetupScoreText() {
  if (gameUI) gameUI->SetupScoreText();
}
void UIController::UpdateScore(int score) {
  if (gameUI) gameUI->UpdateScore(score);
}
void UIController::SetupChatItems(bool isOnlineGame) {
  if (gameUI) gameUI->SetupChatItems(isOnlineGame);
}
void UIController::ShowTwoButtonPopup(const std::string& text, std::function<void()> yes, std::function<void()> no) {
  // The callbacks are moved into the HUD's popup. With no HUD they are dropped, and neither yes
  // nor no is ever called.
  if (gameUI) gameUI->ShowTwoButtonPopup(text, std::move(yes), std::move(no));
}
void UIController::PurchaseFree(MagicType type) {
  // The charge is added straight to the run's spell charges, with no currency involved. Outside a
  // run, or in one without charges, nothing is added and the redraw below still happens.
  if (SpellCharges* charges = run ? run->spellCharges.get() : nullptr) charges->Add(type, 1);
  UpdateUI();
}
void UIController::EnableGameUI() {
  // The HUD and the minimap root are separate references, so both are switched here and in
  // DisableGameUI; switching one alone would leave them out of step.
  if (gameUI) gameUI->gameObject().SetActive(true);
  if (mapUIObj) mapUIObj->SetActive(true);
}
void UIController::DisableGameUI() {
  if (gameUI) gameUI->gameObject().SetActive(false);
  if (mapUIObj) mapUIObj->SetActive(false);
}
void UIController::EnableMenuUI() {
  if (menuRoot) menuRoot->SetActive(true);
}
void UIController::DisableMenuUI() {
  if (menuRoot) menuRoot->SetActive(false);
}
void UIController::ShowGameOverItems() {
  // The HUD and minimap go off first, and they do so even when there is no menu to show the
  // game-over screen.
  DisableGameUI();
  if (menuUI) menuUI->ShowGameOver();
}

void UIController::ShowLowCurrencyPopup() {
  if (menuUI) menuUI->ShowClosablePopup("没有足够的冒险点\n购买此项目。");
}

void UIController::PersistSoundValues() {
  // The settings screen is reached through the menu, so both links are tested before its values
  // are stored.
  if (menuUI && menuUI->settingsUI) menuUI->settingsUI->SetValues();
}

// ---- Online score list ----------------------------------------------------------------------------

void UIController::AddPlayerScore(const std::string& name, int score, const std::string& id) {
  // Rows are matched by id and not by name, so two players who share a name keep separate rows.
  auto it = std::find_if(scores.begin(), scores.end(), [&](const PlayerScore& s) { return s.id == id; });
  if (it != scores.end()) {
    // A known id gets the new score in place of the old one, not added to it: 3 followed by 5
    // leaves 5. The name stays as first given.
    it->score = score;
  } else {
    // The braces fill PlayerScore in its declared order of id, name, score, which differs from
    // this method's parameter order. Both strings have the same type, so a swap would compile
    // unnoticed.
    scores.push_back({id, name, score});
  }
  RedrawScores();
}

void UIController::RemovePlayerScore(const std::string& id) {
  auto it = std::find_if(scores.begin(), scores.end(), [&](const PlayerScore& s) { return s.id == id; });
  // An unknown id leaves the list as it is; erasing the end iterator would be undefined behaviour.
  if (it != scores.end()) scores.erase(it);
  RedrawScores();
}

std::string UIController::GetWinnerPlayerName() const {
  // The front row is the highest because the methods that change the list end in RedrawScores.
  // Among equal top scores, the row that already stood first wins.
  return scores.empty() ? std::string() : scores.front().playerName;
}

void UIController::RedrawScores() {
  // The sort runs even when there is no label to draw on, because GetWinnerPlayerName depends on
  // the order. Sorting the stored list itself also carries the order of ties from one redraw to
  // the next.
  SortByScore(scores);
  if (gameUI && gameUI->leaderboardText) gameUI->leaderboardText->set_text(ScoreListText(scores));
}

// ---- Message panel --------------------------------------------------------------------------------

void UIController::SetMessageText(const std::string& text) {
  // The message panel is independent of the HUD reference, so these calls work whenever the panel
  // is set, even if gameUI is not.
  if (messagesPanel) messagesPanel->SetMessageText(text);
}
void UIController::ShowMessageText() {
  if (messagesPanel) messagesPanel->ShowMessageText();
}
void UIController::HideMessageText() {
  if (messagesPanel) messagesPanel->HideMessageText();
}
void UIController::SetHelpText(const std::string& text) {
  if (messagesPanel) messagesPanel->SetHelpText(text);
}
void UIController::ShowHelpText() {
  if (messagesPanel) messagesPanel->ShowHelpText();
}
void UIController::HideHelpText() {
  if (messagesPanel) messagesPanel->HideHelpText();
}
void UIController::SetAdText(const std::string& text) {
  if (messagesPanel) messagesPanel->SetAdText(text);
}
void UIController::ShowAdText() {
  if (messagesPanel) messagesPanel->ShowAdText();
}
void UIController::HideAdText() {
  if (messagesPanel) messagesPanel->HideAdText();
}
void UIController::ShowInstructionsText(const std::string& text) {
  // This one call both shows the label and sets its text, unlike the message, help and ad labels,
  // which have separate calls for the two.
  if (messagesPanel) messagesPanel->ShowInstructionsText(text);
}
void UIController::HideInstructionsText() {
  if (messagesPanel) messagesPanel->HideInstructionsText();
}

}  // namespace wk
