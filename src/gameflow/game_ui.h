#pragma once
// GameUI: the HUD panel. It owns the four vital bars, the points and level texts and the HUD
// buttons, and drives the bars every frame while it is active: hunger drains, stamina recovers.
#include <string>
#include <vector>

#include "gameflow/hx_slider.h"
#include "platform/scene/behaviour.h"

namespace wk {

class Button;
class Image;
class Text;
class UIMessagesPanel;

class GameUI : public Behaviour {
 public:
  static constexpr float kHungerDrainPerSecond = 0.002f;
  static constexpr float kStaminaRecoveryPerSecond = 0.05f;
  static constexpr float kStaminaDrainPerSecond = 0.1f;
  static constexpr float kWaterAndHungerStart = 0.2f;  // taken off a full bar at start
  static constexpr float kEatBarPerSecond = 0.5f;       // two seconds of holding eat fill it

  // Bars.
  Ref<HxSlider> healthSlider;
  Ref<HxSlider> thirstSlider;
  Ref<HxSlider> hungerSlider;
  Ref<Image> staminaSlider;
  Ref<Image> eatProgressBar;
  Ref<Image> levelProgressSlider;
  bool canDecreaseMeters = true;
  bool isDrinkButtonPressed = false;
  bool isEatButtonPressed = false;

  // Texts.
  std::vector<Ref<Text>> levelTexts;
  Ref<Text> currencyText;
  Ref<Text> pointsCollectedUI;
  Ref<Text> scoreText;
  Ref<Text> leaderboardText;
  Ref<Text> timeText;

  // Buttons and panels.
  Ref<Button> gameQuitButton;
  Ref<Button> drinkButton;
  Ref<Button> eatButton;
  Ref<Button> pickUpButton;
  Ref<Button> dropButton;
  Ref<Button> callButton;
  Ref<Button> chatButton;
  Ref<GameObject> chatPanel;
  Ref<UIMessagesPanel> messagesPanel;

  // Scene start: empty messages, water and hunger at 80 %, listeners on the bars, action buttons hidden.
  void Init();

  void InitializeHealth(int health);
  bool ReduceHealth(int decValue);
  void HealPlayerHealth(float healVal);
  void RefillHealth();
  void RefillWater();
  void RefillHunger();
  void RefillStamina();
  void DepleteHunger();
  // Drains one step of double run; true while stamina is left.
  bool DepleteStaminaBar();

  // Refreshes what depends on the run and the stored progress: the level labels, and the battle
  // timer, shown only offline in battles mode. Also whenever the HUD becomes active.
  void UpdateUI();
  void UpdateGamePlayLevel();
  void UpdateGameplayCurrencyText(int collected);
  void EnableGameQuitButton() { ShowButton(gameQuitButton, true); }
  void DisableGameQuitButton() { ShowButton(gameQuitButton, false); }
  void EnableCallButton() { ShowButton(callButton, true); }
  void DisableCallButton() { ShowButton(callButton, false); }
  // Hiding the drink button also releases it.
  void ShowDrinkButton(bool show);
  void DrinkButtonPressed();
  void DrinkButtonReleased();

  // Eating and carrying (game_ui_eating.cpp). Showing the eat button empties its bar, hiding it
  // lets go of it; the pick-up and drop buttons change only offline.
  void ShowEatButton(bool show);
  void ShowPickUpButton(bool show);
  void ShowDropDownButton(bool show);
  void EatButtonPressed();
  // Empties the bar and ends the meal's animation; the body is free for others again.
  void EatButtonReleased();
  void PickUpPressed();
  void DropDownPressed();
  bool IsEatButtonShown() const;
  bool IsPickUpButtonShown() const;
  bool IsDropButtonShown() const;
  float EatBarFill() const { return eatBarFill_; }

 protected:
  void OnEnable() override { UpdateUI(); }
  void Update() override;
  void OnDestroy() override;

 private:
  static void ShowButton(const Ref<Button>& button, bool visible);
  // While the eat button is shown and held the bar fills; full, the meal is complete.
  void AdvanceEatBar(float dt);
  void SetEatBar(float fill);
  void WarnLow(const std::string& text);
  struct BarListener {
    Ref<HxSlider> bar;
    Event<> HxSlider::*event;
    EventToken token;
  };
  std::vector<BarListener> listeners_;
  float eatBarFill_ = 0.0f;  // drawn on eatProgressBar when the HUD has one
};

}  // namespace wk
