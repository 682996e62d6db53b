#pragma once
// UIController: the facade through which the rest of the game reaches the HUD panel (GameUI),
// its message panel (UIMessagesPanel) and the menu panels.
#include <functional>
#include <string>
#include <vector>

#include "common/constants.h"
#include "common/run_services.h"
#include "gameflow/player_score.h"
#include "platform/scene/behaviour.h"

namespace wk {

class GameUI;
class MenuUI;
class UIMessagesPanel;

class UIController : public RunBehaviour {
 public:
  Ref<GameUI> gameUI;
  Ref<UIMessagesPanel> messagesPanel;
  Ref<GameObject> mapUIObj;  // the minimap root shown with the HUD
  Ref<GameObject> menuRoot;  // the menu overlay
  Ref<MenuUI> menuUI;
  // The online score list, highest score first (see player_score.h); it lives for the scene.
  std::vector<PlayerScore> scores;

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
  void UpdateUI();
  void SetupScoreText();
  void UpdateScore(int score);
  void SetupChatItems(bool isOnlineGame);
  void ShowTwoButtonPopup(const std::string& text, std::function<void()> yes, std::function<void()> no);
  // One free charge of the spell (surprise pickups), and the HUD's spell buttons redrawn.
  void PurchaseFireball() { PurchaseFree(MagicType::kFireball); }
  void PurchaseIceBall() { PurchaseFree(MagicType::kIceBall); }
  void PurchaseInvincibility() { PurchaseFree(MagicType::kInvincibility); }
  void PurchaseLightening() { PurchaseFree(MagicType::kLightening); }
  void EnableGameUI();
  void DisableGameUI();
  void EnableMenuUI();
  void DisableMenuUI();
  // Opens the menu on its game-over screen.
  void ShowGameOverItems();
  // The menu's popup saying the points do not cover a purchase, closed by its button.
  void ShowLowCurrencyPopup();
  // The settings screen stores its sound values.
  void PersistSoundValues();

  // Online score list: an entry per player id, redrawn highest first on every change.
  void AddPlayerScore(const std::string& name, int score, const std::string& id);
  void RemovePlayerScore(const std::string& id);
  // The first (highest) entry's name; empty while the list is empty.
  std::string GetWinnerPlayerName() const;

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

 private:
  void PurchaseFree(MagicType type);
  void RedrawScores();
};

}  // namespace wk
