#pragma once
// GameUI: the HUD panel. It owns the four vital bars, the points and level texts and the HUD
// buttons, and drives the bars every frame while it is active: hunger drains, stamina recovers,
// the eat bar fills while the eat button is held.
//
// Every HUD button runs one handler below; the scene binds them, and the desktop keys and the
// gamepad press the same handlers (through the same buttons), so the same checks apply: attack,
// jump and the spells act only while the game state is started; a spell press always offers an
// advertisement first.
//
// Sources: game_ui.cpp (bars, texts, the per-frame work), game_ui_buttons.cpp (the handlers),
// game_ui_eating.cpp (the eat button with its bar, pick-up and drop).
#include <functional>
#include <string>
#include <vector>

#include "common/constants.h"
#include "widgets/base_ui_panel.h"
#include "widgets/hx_slider.h"

namespace wk {

class Button;
class GameQuit;
class HxPlayer;
class Image;
class MenuUI;
class ModalGroup;
class Text;
class TwoButtonPopup;
class UIMessagesPanel;

class GameUI : public BaseUIPanel {
 public:
  static constexpr float kHungerDrainPerSecond = 0.002f;
  static constexpr float kStaminaRecoveryPerSecond = 0.05f;
  static constexpr float kStaminaDrainPerSecond = 0.1f;
  static constexpr float kWaterAndHungerStart = 0.2f;  // taken off a full bar at start
  static constexpr float kEatBarPerSecond = 0.5f;      // two seconds of holding eat fill it
  static constexpr const char* kMenuPressCountKey = "MenuPressCount";
  static constexpr const char* kMapPressCountKey = "MapPressCount";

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

  // Buttons.
  Ref<Button> attackButton;
  Ref<Button> jumpButton;
  Ref<Button> runButton;
  Ref<Button> flyButton;  // shown only for a creature that can fly high
  Ref<Button> invincibilityButton;
  Ref<Button> iceBallButton;
  Ref<Button> fireballButton;
  Ref<Button> lighteningButton;
  Ref<Button> healthButton;
  Ref<Button> poisonButton;
  Ref<Button> plasmaButton;
  Ref<Button> superButton;
  Ref<Button> drinkButton;
  Ref<Button> eatButton;
  Ref<Button> pickUpButton;
  Ref<Button> dropButton;
  Ref<Button> callButton;
  Ref<Button> menuButton;
  Ref<Button> miniMapButton;
  Ref<Button> gameQuitButton;
  Ref<Button> chatButton;

  // Panels.
  Ref<TwoButtonPopup> twoButtonPopup;
  Ref<GameQuit> gameQuitPopup;
  Ref<UIMessagesPanel> messagesPanel;
  Ref<MenuUI> menuUI;
  Ref<GameObject> chatPanel;
  Ref<GameObject> inGameMiniMapCanvasObj;
  Ref<ModalGroup> modalGroup;  // the HUD's controls, blocked while one of its popups is open

  // Scene start: empty messages, water and hunger at 80 %, listeners on the bars, action buttons hidden.
  void Init();

  // ---- Bars (game_ui.cpp) -----------------------------------------------------------------------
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

  // ---- Texts and what is shown (game_ui.cpp) ----------------------------------------------------
  // Refreshes what depends on the run and the stored progress: the spell buttons (each shown only
  // while a charge of it is owned), the fly button (for a creature that flies high), the battle
  // timer (only offline in battles mode), the level labels and the points display. Also whenever the
  // HUD becomes active.
  void UpdateUI();
  void UpdateGamePlayLevel();
  void UpdateGameplayCurrencyText(int collected);
  // Online the score text reads "分数：0" and is shown; offline it is hidden.
  void SetupScoreText();
  void UpdateScore(int score);
  // The chat button stays hidden whatever the argument (chat is not offered).
  void SetupChatItems(bool isOnlineGame);
  void EnableGameQuitButton() { ShowButton(gameQuitButton, true); }
  void DisableGameQuitButton() { ShowButton(gameQuitButton, false); }
  void EnableCallButton() { ShowButton(callButton, true); }
  void DisableCallButton() { ShowButton(callButton, false); }
  // Hiding the drink button also releases it.
  void ShowDrinkButton(bool show);
  // The HUD's yes/no question (the online respawn).
  void ShowTwoButtonPopup(const std::string& text, std::function<void()> yes, std::function<void()> no);
  // Whether one of the HUD's popups holds it.
  bool IsPopupOpen() const;

  // ---- Button handlers (game_ui_buttons.cpp) ----------------------------------------------------
  void AttackPressed();
  void JumpPressed();
  void DoubleRunPressed();
  void DoubleRunReleased();
  void FlyPressed();
  void FlyReleased();
  void MagicSpellPressed(MagicType type);
  void CallPressed();
  void DrinkButtonPressed();
  void DrinkButtonReleased();
  void MenuPressed();
  void MiniMapPressed();
  void ChatPressed();
  // The menu's resume (and its offline play): back to the started state.
  void ResumePressed();

  // The spell button of a spell (null for a value outside MagicType).
  Ref<Button>* SpellButton(MagicType type);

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
  HxPlayer* Player() const;
  // While the eat button is shown and held the bar fills; full, the meal is complete.
  void AdvanceEatBar(float dt);
  void SetEatBar(float fill);
  void WarnLow(const std::string& text);
  void HideHudForMenu();
  struct BarListener {
    Ref<HxSlider> bar;
    Event<> HxSlider::*event;
    EventToken token;
  };
  std::vector<BarListener> listeners_;
  float eatBarFill_ = 0.0f;  // drawn on eatProgressBar when the HUD has one
};

}  // namespace wk
