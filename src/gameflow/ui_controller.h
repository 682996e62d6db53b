#pragma once
// UIController: the facade through which the rest of the game reaches the HUD panel (GameUI),
// its message panel (UIMessagesPanel) and the menu panels.
#include <string>

#include "platform/scene/behaviour.h"

namespace wk {

class GameUI;
class MenuUI;
class UIMessagesPanel;

class UIController : public Behaviour {
 public:
  Ref<GameUI> gameUI;
  Ref<UIMessagesPanel> messagesPanel;
  Ref<GameObject> mapUIObj;      // the minimap root shown with the HUD
  Ref<GameObject> menuRoot;  // the menu overlay
  Ref<MenuUI> menuUI;

  // HUD panel.
  void InitializeHealth(int health);
  bool ReduceHealth(int decValue);
  void HealPlayerHealth(float healVal);
  float HealthValue() const;  // 0 without a health bar
  void RefillHealth();
  void RefillWater();
  void RefillHunger();
  void RefillStamina();
  void DepleteHunger();
  bool DepleteStaminaBar();
  void UpdateGamePlayLevel();
  void UpdateGameplayCurrencyText(int collected);
  void EnableGameQuitButton();
  void DisableGameQuitButton();
  void EnableCallButton();
  void DisableCallButton();
  void ShowDrinkButton(bool show);
  void DrinkButtonPressed();
  void DrinkButtonReleased();
  void ShowEatButton(bool show);
  void ShowPickUpButton(bool show);
  void ShowDropDownButton(bool show);
  void EatButtonPressed();
  void EatButtonReleased();
  void PickUpPressed();
  void DropDownPressed();
  void EnableGameUI();
  void DisableGameUI();
  void EnableMenuUI();
  void DisableMenuUI();
  // Opens the menu on its game-over screen.
  void ShowGameOverItems();

  // Message panel.
  void SetMessageText(const std::string& text);
  void ShowMessageText();
  void HideMessageText();
  void SetHelpText(const std::string& text);
  void ShowHelpText();
  void HideHelpText();
  void SetAdText(const std::string& text);
  void ShowAdText();
  void HideAdText();
  void ShowInstructionsText(const std::string& text);
  void HideInstructionsText();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace wk
