#pragma once
// MenuUI: the menu overlay of the gameplay scene, over the paused world. Starting a mode closes it
// and starts the run; the HUD's menu button reopens it over the paused game; closing it resumes.
// It also owns the menu's popups (ShowPopup / HidePopup) and refreshes every page (UpdateUI).
//
// Keyboard: when the menu opens, the first control of `defaultSelection` that can take the
// selection gets it, so the arrow keys and Enter work at once.
#include <functional>
#include <string>
#include <vector>

#include "widgets/base_ui_panel.h"

namespace wk {

class SpellShopUI;
class GameUI;
class GetPointsUI;
class MainPageUI;
class Popup;
class Selectable;
class SettingsUI;
class ShowItems;
class Toggle;
class TwoButtonPopup;
class UpgradesUI;

class MenuUI : public BaseUIPanel {
 public:
  static constexpr int kCoinReward = 800;

  Ref<GameUI> gameUI;         // the HUD
  Ref<GameObject> menuAObj;   // the menu's root object
  Ref<GameObject> menuPanel;  // the pages, tabs and header
  Ref<GameObject> characterEditor;
  Ref<GameObject> gameOverPage;
  Ref<GameObject> inGameMiniMap;  // shown with the HUD
  Ref<GameObject> closeButton;    // resumes a run; shown only while one is under way
  Ref<Popup> popup;
  Ref<TwoButtonPopup> twoButtonPopup;
  Ref<SettingsUI> settingsUI;
  Ref<MainPageUI> mainPageUI;
  Ref<UpgradesUI> upgradesUI;
  Ref<GetPointsUI> getPointsUI;
  Ref<SpellShopUI> spellShopUI;
  Ref<Toggle> moreGamesToggle;
  Ref<ShowItems> showItems;  // world objects revealed when a mode starts
  std::vector<Ref<Selectable>> defaultSelection;

  // Closes the menu and starts an offline run (open world, or a battle when battles mode is on).
  // During a run it only closes the menu: a second player is never placed.
  void PlayOfflineGame();
  // The HUD's menu button: the menu over the paused game.
  void OnGameMenuPressed();
  void OnClosePressed();
  void ShowGameOver();
  // Switches the more-games tab on (a restart made for the more-games page).
  void ShowMoreGamesPage();

  // Refreshes the main page, the upgrades and points pages and the HUD's reset-bosses button.
  void UpdateUI();
  void Init();
  void OnRateUsPressed();
  // Reached by name from outside: 800 points, reported to the game flow, and a refresh.
  void Coin_CallBack();

  void ShowPopup(const std::string& text, std::function<void()> callback, bool showButton);
  // A message whose button closes it.
  void ShowClosablePopup(const std::string& text);
  void SetPopupText(const std::string& text);
  void HidePopup();
  void AskQuestion(const std::string& text, std::function<void()> yes, std::function<void()> no);

  // A run has been started from this menu or a player has been placed.
  bool IsRunUnderway() const;
  void SelectDefault();

  const OperationTable& Operations() const override;

 protected:
  void Start() override;

 private:
  void HideMenu();
  void ShowHud();
  void RefreshHud();
  bool runStarted_ = false;
};

}  // namespace wk
