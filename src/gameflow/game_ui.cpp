/*
 * Ties the vital bars to the run and keeps the HUD's texts and buttons in step with stored
 * progress. Init subscribes to the bars' events, so warnings and the death on an empty bar reach
 * GameController only after it has run; OnDestroy takes the subscriptions back. Update moves
 * hunger, stamina and the eat bar by frame time, while the refill and deplete methods change bars
 * on request. UpdateUI reads charges, player and progress afresh, so it can be called whenever one
 * of them may have changed.
 */
#include "gameflow/game_ui.h"

#include <algorithm>

#include "common/run_mode.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_messages_panel.h"
#include "persistence/controller.h"
#include "persistence/spell_charges.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/hx_player.h"
#include "widgets/hx_slider.h"
#include "widgets/modal_group.h"
#include "widgets/two_button_popup.h"

namespace wk {
void GameUI::ShowButton(const Ref<Button>& button, bool visible) {
  if (button) button->gameObject().SetActive(visible);
}

HxPlayer* GameUI::Player() const { return run ? run->player.get() : nullptr; }

void GameUI::WarnLow(const std::string& text) {
  if (GameController* gc = run ? run->game.get() : nullptr) gc->SliderLessThan20(text);
}

void GameUI::Init() {
  if (messagesPanel) messagesPanel->Init();
  // Both bars drop from 1.0 to 0.8 before the listeners below are added, so this setup cannot set
  // off a warning. Health is left out because InitializeHealth sizes it when the player is placed.
  for (const Ref<HxSlider>* bar : {&thirstSlider, &hungerSlider}) {
    if (!*bar) continue;
    (*bar)->Init(1.0f);
    (*bar)->DecrementSliderValue(kWaterAndHungerStart);
  }
  // An empty health, thirst or hunger bar ends the run the same way. Two bars may run out close
  // together; SliderEmpty acts on the first call only. The game is looked up when the event fires,
  // not when Init runs.
  auto onEmpty = [this] {
    if (GameController* gc = run ? run->game.get() : nullptr) gc->SliderEmpty();
  };
  // Keeps the bar, the event and the token together, because OnDestroy needs all three to remove
  // the handler from the right event. A bar the HUD lacks is skipped.
  auto listen = [this](const Ref<HxSlider>& bar, Event<> HxSlider::*event, std::function<void()> fn) {
    if (bar) listeners_.push_back({bar, event, ((*bar).*event).Add(std::move(fn))});
  };
  listen(healthSlider, &HxSlider::SliderEmpty, onEmpty);
  listen(healthSlider, &HxSlider::SliderLessThan20, [this] { WarnLow("能量不足，\n立即狩猎！"); });
  listen(thirstSlider, &HxSlider::SliderEmpty, onEmpty);
  listen(thirstSlider, &HxSlider::SliderLessThan30,
         [this] { WarnLow("你的 " + Controller::mainCharacter + " 越来越渴了！"); });
  listen(hungerSlider, &HxSlider::SliderEmpty, onEmpty);
  listen(hungerSlider, &HxSlider::SliderLessThan30,
         [this] { WarnLow("你的 " + Controller::mainCharacter + " 越来越饿了！"); });
  for (const Ref<Button>* b : {&drinkButton, &eatButton, &dropButton, &pickUpButton, &callButton})
    ShowButton(*b, false);
  if (chatPanel) chatPanel->SetActive(false);
}

void GameUI::OnDestroy() {
  for (auto& l : listeners_) {
    // The handlers capture this panel, so they must not outlive it on a bar that does. The bar
    // itself may already be gone, hence the test.
    if (l.bar) ((*l.bar).*l.event).Remove(l.token);
  }
  listeners_.clear();
}

void GameUI::Update() {
  const float dt = Time::deltaTime();
  // At 0.002 per second the starting 0.8 lasts about 400 seconds without a refill.
  if (canDecreaseMeters && hungerSlider) hungerSlider->DecrementSliderValue(dt * kHungerDrainPerSecond);
  // Recovery does not pause during a double run: draining 0.1 while regaining 0.05 per second, a
  // full bar lasts about 20 seconds, not 10.
  if (staminaSlider && staminaSlider->fillAmount() < 1.0f) {
    staminaSlider->set_fillAmount(staminaSlider->fillAmount() + dt * kStaminaRecoveryPerSecond);
  }
  AdvanceEatBar(dt);
}

// ---- Bars -----------------------------------------------------------------------------------------

void GameUI::InitializeHealth(int health) {
  if (healthSlider) healthSlider->Init(static_cast<float>(health));
}

bool GameUI::ReduceHealth(int decValue) {
  return healthSlider && healthSlider->DecrementSliderValue(static_cast<float>(decValue));
}

void GameUI::HealPlayerHealth(float healVal) {
  if (healthSlider) healthSlider->IncrementCurrentHealth(healVal);
}

void GameUI::RefillHealth() {
  if (healthSlider) healthSlider->Refill();
}
void GameUI::RefillWater() {
  if (thirstSlider) thirstSlider->Refill();
}
void GameUI::RefillHunger() {
  if (hungerSlider) hungerSlider->Refill();
}
void GameUI::RefillStamina() {
  if (staminaSlider) staminaSlider->set_fillAmount(1.0f);
}

// Takes half of what is left, not half of the whole bar: 0.8 falls to 0.4, then to 0.2.
void GameUI::DepleteHunger() {
  if (hungerSlider) hungerSlider->DecrementSliderValue(hungerSlider->CurrentValue() * 0.5f);
}

// The step is scaled by frame time, so this is meant to be called once per frame of the run.
// Without a stamina bar the answer is false, the same as having none left.
bool GameUI::DepleteStaminaBar() {
  if (!staminaSlider) return false;
  staminaSlider->set_fillAmount(staminaSlider->fillAmount() - Time::deltaTime() * kStaminaDrainPerSecond);
  return staminaSlider->fillAmount() > 0.0f;
}

// ---- Texts and what is shown ----------------------------------------------------------------------

Ref<Button>* GameUI::SpellButton(MagicType type) {
  switch (type) {
    case MagicType::kFireball:
      return &fireballButton;
    case MagicType::kLightening:
      return &lighteningButton;
    case MagicType::kIceBall:
      return &iceBallButton;
    case MagicType::kInvincibility:
      return &invincibilityButton;
    case MagicType::kHealth:
      return &healthButton;
    case MagicType::kPlasma:
      return &plasmaButton;
    case MagicType::kPoison:
      return &poisonButton;
    case MagicType::kSuper:
      return &superButton;
  }
  return nullptr;
}

void GameUI::UpdateUI() {
  const SpellCharges* charges = run ? run->spellCharges.get() : nullptr;
  // The cast relies on the spell values running from 0 to kMagicTypeCount - 1 without gaps.
  // Without a charge store all spell buttons are hidden.
  for (int i = 0; i < kMagicTypeCount; ++i) {
    const auto type = static_cast<MagicType>(i);
    if (Ref<Button>* b = SpellButton(type)) ShowButton(*b, charges && charges->Count(type) > 0);
  }
  HxPlayer* player = Player();
  ShowButton(flyButton, player && player->tuning.canHighFly);
  if (timeText) {
    timeText->gameObject().SetActive(run && run->mode && run->mode->ShowsTimer());
  }
  UpdateGamePlayLevel();
  // Points can change while the HUD is hidden (the menu's free points, gifts): the points, the
  // level bar and this run's tally show what is stored now, not what the last reward left.
  const GameController* gc = run ? run->game.get() : nullptr;
  UpdateGameplayCurrencyText(gc ? gc->collectedCurrency : 0);
}

void GameUI::UpdateGamePlayLevel() {
  std::string level = std::to_string(Controller::GetLevel());
  for (auto& t : levelTexts) {
    if (t) t->set_text(level);
  }
}

void GameUI::UpdateGameplayCurrencyText(int collected) {
  const int total = Controller::GetTotalCurrency();
  const int next = Controller::GetNextLevelValue();
  const int current = Controller::GetCurrentLevelValue();
  if (currencyText) currencyText->set_text(std::to_string(total) + "/" + std::to_string(next));
  // The bar shows progress inside the current level: with 150 points between thresholds 100 and
  // 200 it is (150 - 100) / (200 - 100) = 0.5, while the text reads 150/200. Equal thresholds
  // would divide by zero, so the bar then keeps its last fill.
  if (levelProgressSlider && next != current) {
    levelProgressSlider->set_fillAmount(static_cast<float>(total - current) / static_cast<float>(next - current));
  }
  if (pointsCollectedUI) pointsCollectedUI->set_text("冒险点: " + std::to_string(collected));
}

void GameUI::SetupScoreText() {
  if (!scoreText) return;
  const bool online = InOnlineRun();
  if (online) scoreText->set_text("分数：0");
  scoreText->gameObject().SetActive(online);
}

void GameUI::UpdateScore(int score) {
  if (scoreText) scoreText->set_text("分数: " + std::to_string(score));
}

void GameUI::SetupChatItems(bool) { ShowButton(chatButton, false); }

void GameUI::ShowDrinkButton(bool show) {
  ShowButton(drinkButton, show);
  // Runs on every hide, even if the button was not held, so the release handler has to bear being
  // called with nothing to release.
  if (!show) DrinkButtonReleased();
}

void GameUI::ShowTwoButtonPopup(const std::string& text, std::function<void()> yes, std::function<void()> no) {
  if (twoButtonPopup) twoButtonPopup->Init(text, std::move(yes), std::move(no));
}

// Without a modal group the answer is false, even with a popup on screen.
bool GameUI::IsPopupOpen() const { return modalGroup && modalGroup->blocked(); }

}  // namespace wk
