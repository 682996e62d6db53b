// GameController: the message label, the help label, low-bar warnings and alerts.
#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "persistence/hx_player_prefs.h"
#include "player/hx_player.h"

namespace wk {
namespace {
constexpr double kBlinkStep = 0.25;
constexpr float kLowEnergyFlash = 0.5f;
}  // namespace

void GameController::ShowMessage(const std::string& text, float seconds) {
  StopRoutine("ShowLabel");
  CancelInvoke("HideMessageLabel");
  if (uiController) {
    uiController->SetMessageText(text);
    uiController->ShowMessageText();
  }
  Invoke("HideMessageLabel", seconds);
}

void GameController::ShowTipText(const std::string& text, float seconds) {
  if (uiController) {
    uiController->SetMessageText(text);
    uiController->ShowMessageText();
  }
  Invoke("HideMessageLabel", seconds);
}

void GameController::HideMessageLabel() {
  if (uiController) uiController->HideMessageText();
  if (arrow && arrow->activeSelf()) arrow->SetActive(false);
}

void GameController::ShowAchNotification(const std::string& text, int count) {
  StopRoutine("ShowLabel");
  achLabelShowCount = count;
  if (uiController) {
    uiController->SetMessageText(text);
    uiController->ShowMessageText();
  }
  StartRoutine("ShowLabel", ShowLabel(false));
}

Routine GameController::ShowLabel(bool show) {
  co_await Wait(kBlinkStep);
  if (uiController) {
    if (show) {
      uiController->ShowMessageText();
    } else {
      uiController->HideMessageText();
    }
  }
  --achLabelShowCount;
  if (achLabelShowCount <= 0) {
    achLabelShowCount = 0;
    if (uiController) uiController->HideMessageText();
  } else {
    StartRoutine("ShowLabel", ShowLabel(!show));
  }
}

void GameController::ShowTaskNotification(const std::string& text, int count) {
  helpLabelShowCount = count;
  if (uiController) {
    uiController->SetHelpText(text);
    uiController->ShowHelpText();
  }
  StartRoutine(ShowHelpLabel(false));
}

Routine GameController::ShowHelpLabel(bool show) {
  // The same blink as the message label, on the help label; it has no name to stop it by.
  for (;;) {
    co_await Wait(kBlinkStep);
    if (uiController) {
      if (show) {
        uiController->ShowHelpText();
      } else {
        uiController->HideHelpText();
      }
    }
    --helpLabelShowCount;
    if (helpLabelShowCount <= 0) {
      helpLabelShowCount = 0;
      if (uiController) uiController->HideHelpText();
      co_return;
    }
    show = !show;
  }
}

void GameController::RemoveHelpLabel() {
  if (uiController) uiController->HideHelpText();
}

void GameController::AskForHelp() {
  if (!player) return;
  const Constants::HelpState help = player->CallFamilyMembers();
  if (help == Constants::kHelpNoEnemy || player->IsDead()) return;
  if (soundManager) soundManager->PlayCallSound();
  if (uiController) {
    uiController->SetHelpText(help == Constants::kHelpOn ? "救援就在路上" : "你还没有士兵");
    uiController->ShowHelpText();
  }
  CancelInvoke("RemoveHelpLabel");
  Invoke("RemoveHelpLabel", 2.0f);
  player->Howl(true);
}

void GameController::SliderLessThan20(const std::string& text) {
  if (soundManager) soundManager->PlayLowEnergySound();
  lowEnergyShowCount = 6;
  if (uiController) uiController->SetMessageText(text);
  ShowLowEnergyLabel();
}

void GameController::ShowLowEnergyLabel() {
  if (uiController) uiController->ShowMessageText();
  Invoke("HideLowEnergyLabel", kLowEnergyFlash);
}

void GameController::HideLowEnergyLabel() {
  --lowEnergyShowCount;
  if (uiController) uiController->HideMessageText();
  if (lowEnergyShowCount > 0) Invoke("ShowLowEnergyLabel", kLowEnergyFlash);
}

void GameController::CancelLowEnergyCalls() {
  CancelInvoke("ShowLowEnergyLabel");
  CancelInvoke("HideLowEnergyLabel");
}

void GameController::ShowStartingMessage() {
  int count = HxPlayerPrefs::GetInt("OfflineGameStart") + 1;
  HxPlayerPrefs::SetInt("OfflineGameStart", count);
  if (count <= 5) ShowAchNotification("在离线地图中建立你的魔法和技能", 20);
}

void GameController::ShowFamilyAlert() { ShowAchNotification("您找到了\n家庭成员！！", 5); }
void GameController::ShowBossAlert() {
  if (soundManager) soundManager->PlayBossSound();
  ShowAchNotification("老板失败了", 5);
}
void GameController::ShowSuperBossAlert() {
  if (soundManager) soundManager->PlayBossSound();
  ShowAchNotification("超级老板被击败", 5);
}
void GameController::ShowEnemyClanAlert() {
  if (soundManager) soundManager->PlayBossSound();
  ShowAchNotification("敌族战败", 5);
}
void GameController::ShowTaskComplete() { ShowAchNotification("任务完成", 8); }
void GameController::ShowMateAttackText() { ShowAchNotification("您的伴侣受到攻击\n请回家", 5); }

void GameController::ShowGameWonAlert() {
  Invoke("ShowGameWon", 1.0f);
  ShowAchNotification("你赢了比赛！！！！", 40);
}

void GameController::ShowGameWon() {
  if (soundManager) soundManager->PlayGameWonSound();
}

}  // namespace wk
