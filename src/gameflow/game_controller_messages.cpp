// GameController: the message label, the help label, low-bar warnings and alerts.
#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "persistence/hx_player_prefs.h"
#include "player/hx_player.h"

namespace wk {
namespace {
constexpr double kBlinkStep = 0.25;
// Half a second on, half a second off. With the count of 6 that SliderLessThan20 sets, the label
// shows six times and goes dark for good 5.5 seconds after the warning.
constexpr float kLowEnergyFlash = 0.5f;
}  // namespace

// Stops the blink and drops the pending hide first; otherwise either one, left from an earlier
// message, could clear this text before its own seconds are over.
void GameController::ShowMessage(const std::string& text, float seconds) {
  StopRoutine("ShowLabel");
  CancelInvoke("HideMessageLabel");
  if (UIController* hud = Hud()) {
    hud->SetMessageText(text);
    hud->ShowMessageText();
  }
  Invoke("HideMessageLabel", seconds);
}

void GameController::ShowTipText(const std::string& text, float seconds) {
  if (UIController* hud = Hud()) {
    hud->SetMessageText(text);
    hud->ShowMessageText();
  }
  Invoke("HideMessageLabel", seconds);
}

void GameController::HideMessageLabel() {
  if (UIController* hud = Hud()) hud->HideMessageText();
  if (arrow && arrow->activeSelf()) arrow->SetActive(false);
}

// The count is in quarter-second steps, not flashes. A count of 5 shows the text at once, hides it
// at 0.25, shows it at 0.5, hides it at 0.75, shows it at 1.0 and ends at 1.25 seconds.
void GameController::ShowAchNotification(const std::string& text, int count) {
  // Blinks share achLabelShowCount, so the old one must stop before the count is set again, or
  // both would count it down.
  StopRoutine("ShowLabel");
  achLabelShowCount = count;
  if (UIController* hud = Hud()) {
    hud->SetMessageText(text);
    hud->ShowMessageText();
  }
  StartRoutine("ShowLabel", ShowLabel(false));
}

Routine GameController::ShowLabel(bool show) {
  co_await Wait(kBlinkStep);
  if (UIController* hud = Hud()) {
    if (show) {
      hud->ShowMessageText();
    } else {
      hud->HideMessageText();
    }
  }
  --achLabelShowCount;
  if (achLabelShowCount <= 0) {
    achLabelShowCount = 0;
    // With an even count the last step is a showing one, so the label has to be hidden once more
    // here.
    if (UIController* hud = Hud()) hud->HideMessageText();
  } else {
    // Each step starts its successor under the same name, which keeps StopRoutine("ShowLabel")
    // able to end the chain at any step.
    StartRoutine("ShowLabel", ShowLabel(!show));
  }
}

void GameController::ShowTaskNotification(const std::string& text, int count) {
  helpLabelShowCount = count;
  if (UIController* hud = Hud()) {
    hud->SetHelpText(text);
    hud->ShowHelpText();
  }
  StartRoutine(ShowHelpLabel(false));
}

Routine GameController::ShowHelpLabel(bool show) {
  // The same blink as the message label, on the help label; it has no name to stop it by.
  for (;;) {
    co_await Wait(kBlinkStep);
    if (UIController* hud = Hud()) {
      if (show) {
        hud->ShowHelpText();
      } else {
        hud->HideHelpText();
      }
    }
    --helpLabelShowCount;
    if (helpLabelShowCount <= 0) {
      helpLabelShowCount = 0;
      if (UIController* hud = Hud()) hud->HideHelpText();
      co_return;
    }
    show = !show;
  }
}

void GameController::RemoveHelpLabel() {
  if (UIController* hud = Hud()) hud->HideHelpText();
}

// A player is needed, and the call comes first because its result picks the outcome: with no enemy
// near, no sound, label or howl follows. A state other than kHelpOn or kHelpNoEnemy gets the text
// about having no soldiers.
void GameController::AskForHelp() {
  HxPlayer* player = Player();
  if (!player) return;
  const Constants::HelpState help = player->CallFamilyMembers();
  if (help == Constants::kHelpNoEnemy || player->IsDead()) return;
  if (SoundManager* s = Sounds()) s->Play(Sound::kClanCall);
  if (UIController* hud = Hud()) {
    hud->SetHelpText(help == Constants::kHelpOn ? "救援就在路上" : "你还没有士兵");
    hud->ShowHelpText();
  }
  // Pressing again while the label is up restarts its two seconds.
  CancelInvoke("RemoveHelpLabel");
  Invoke("RemoveHelpLabel", 2.0f);
  player->Howl(true);
}

// Despite the name, GameUI also sends the thirst and hunger warnings here. The text is set once;
// the two methods below then schedule each other until the count runs out.
void GameController::SliderLessThan20(const std::string& text) {
  if (SoundManager* s = Sounds()) s->Play(Sound::kLowEnergy);
  lowEnergyShowCount = 6;
  if (UIController* hud = Hud()) hud->SetMessageText(text);
  ShowLowEnergyLabel();
}

void GameController::ShowLowEnergyLabel() {
  if (UIController* hud = Hud()) hud->ShowMessageText();
  Invoke("HideLowEnergyLabel", kLowEnergyFlash);
}

void GameController::HideLowEnergyLabel() {
  --lowEnergyShowCount;
  if (UIController* hud = Hud()) hud->HideMessageText();
  if (lowEnergyShowCount > 0) Invoke("ShowLowEnergyLabel", kLowEnergyFlash);
}

// Either half of the flash may be the one pending, so both are cancelled. ShowGameOverItems does
// this before hiding the label, so that a late flash cannot bring it back.
void GameController::CancelLowEnergyCalls() {
  CancelInvoke("ShowLowEnergyLabel");
  CancelInvoke("HideLowEnergyLabel");
}

void GameController::ShowStartingMessage() {
  // The stored count includes this start: a stored 4 becomes 5 and still shows the hint, a stored
  // 5 becomes 6 and does not.
  int count = HxPlayerPrefs::GetInt("OfflineGameStart") + 1;
  HxPlayerPrefs::SetInt("OfflineGameStart", count);
  if (count <= 5) ShowAchNotification("在离线地图中建立你的魔法和技能", 20);
}

void GameController::ShowFamilyAlert() { ShowAchNotification("您找到了\n家庭成员！！", 5); }
void GameController::ShowBossAlert() {
  if (SoundManager* s = Sounds()) s->Play(Sound::kBoss);
  ShowAchNotification("老板失败了", 5);
}
void GameController::ShowSuperBossAlert() {
  if (SoundManager* s = Sounds()) s->Play(Sound::kBoss);
  ShowAchNotification("超级老板被击败", 5);
}
void GameController::ShowEnemyClanAlert() {
  if (SoundManager* s = Sounds()) s->Play(Sound::kBoss);
  ShowAchNotification("敌族战败", 5);
}
void GameController::ShowTaskComplete() { ShowAchNotification("任务完成", 8); }
void GameController::ShowMateAttackText() { ShowAchNotification("您的伴侣受到攻击\n请回家", 5); }

// The sound follows one second later, while the text blinks for 40 steps, or 10 seconds.
void GameController::ShowGameWonAlert() {
  Invoke("ShowGameWon", 1.0f);
  ShowAchNotification("你赢了比赛！！！！", 40);
}

void GameController::ShowGameWon() {
  if (SoundManager* s = Sounds()) s->Play(Sound::kGameWon);
}

}  // namespace wk
