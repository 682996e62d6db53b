#pragma once
// MainPageUI: the menu's main page. It shows the player's name (editable), level, points and the
// game's title, and offers the ways to play: online, offline open world and offline battles, each
// behind its own group of buttons. During a run the ways to play give way to continue and
// restart. It also runs the double-points offer: a rewarded video switches the points multiplier
// to 2 for the configured minutes; while it is active the offer shows the time left as mm:ss on
// real time (the world is paused behind the menu) and closes itself at 0.
//
// Created for the first time in a process (Firstnum's `onetime` still 0), it reloads the active
// scene once.
#include <string>

#include "platform/events/event.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class InputField;
class MenuUI;
class Text;
class Toggle;

class MainPageUI : public BaseUIPanel {
 public:
  static constexpr int defaultMultiplier = 2;

  Ref<MenuUI> menuUI;
  Ref<GameObject> characterEditor;
  Ref<GameObject> getPointsObj;
  Ref<GameObject> moreGamesObj;
  Ref<GameObject> mainItemsObj;     // online, offline, battles
  Ref<GameObject> offlineItemsObj;  // start offline, back
  Ref<GameObject> battleItemsObj;   // the battle levels (BattleItems), back
  Ref<GameObject> onlineItemsObj;   // what online play shows until rooms exist, back
  Ref<GameObject> runItemsObj;      // continue, restart: instead of the ways to play during a run
  Ref<Toggle> mainToggle;
  Ref<Toggle> getPointsToggle;
  Ref<Toggle> moreGamesToggle;
  Ref<Toggle> magicToggle;
  Ref<InputField> nameTextField;
  Ref<Text> gameTitleText;
  Ref<Text> levelText;
  Ref<Text> totalAdventurePointsText;
  bool shouldUpdateTime = false;  // the double-points countdown is showing
  // Whether a started video counts as watched at once (true where there is no ad network).
  bool grantRewardWhenVideoStarts = true;

  MainPageUI();

  void UpdateUI();
  // Shows the ways to play (or, during a run, continue and restart) and hides the other groups.
  void ShowButtons();
  // A finished edit of the name field: a non-empty name is stored; an empty one brings the stored
  // name back.
  void OnNameEdited(const std::string& text);

  void OnOnlineGamePressed();
  void OnOnlineBackPressed();
  void OnOfflineGamePressed();
  void OnStartOfflineGamePressed();
  void OnBattlePressed();
  // Battles chosen and the run started: what a battle level's start begins with.
  void OnStartBattlesGamePressed();
  void OnOfflineBackPressed();
  void OnBattlesBackPressed();
  void OnEditorPressed();
  void OnMoreGamesPressed();
  void OnRestartPressed();
  void OnContinuePressed();
  void OnGetPointsPressed();
  void OnMagicPressed();
  void On2XPressed();
  // The rewarded video of the offer was watched to the end.
  void RewardVideoCompleted();

  // "你得到了2倍的冒险点\n\n05:07" for 307 seconds.
  static std::string CountdownText(long long secondsLeft);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowOnly(GameObject* group);
  void StartCountdown();
  void StopCountdown();
  void UpdateCountdown();
  void AcceptOffer();
  EventToken nameToken_ = 0;
};

}  // namespace wk
