/*
 * Pays points for a rewarded video: the watch button registers a completion callback, and both
 * that callback and the immediate grant end in RewardVideoCompleted.
 */
#include "menus/get_points_ui.h"

#include "common/text_format.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "platform/services/application.h"
#include "platform/ui/text.h"
#include "services/ad_manager.h"

namespace wk {

GetPointsUI::GetPointsUI() : grantRewardWhenVideoStarts(!Application::isMobilePlatform()) {}

void GetPointsUI::UpdateUI() {
  if (totalAdventurePointsText) totalAdventurePointsText->set_text(FormatThousands(Controller::GetCurrency()));
  if (offerText) offerText->set_text("Get " + std::to_string(Controller::GetRewardVideoValue()) + " Free Points");
}

void GetPointsUI::OnWatchVideoPressed() {
  PlayButtonClickSound();
  if (!AdManager::ShowRewardedVideo()) {
    if (MenuUI* menu = menuUI.get()) menu->ShowClosablePopup("没有可用的视频\n请稍后再试。");
    return;
  }
  // The callback tests this Ref first, so a completion that arrives after the page is gone does
  // nothing.
  Ref<GetPointsUI> self(this);
  AdManager::RegisterRewardVideoCompletion([self] {
    if (self) self->RewardVideoCompleted();
  });
  if (grantRewardWhenVideoStarts) RewardVideoCompleted();
}

void GetPointsUI::RewardVideoCompleted() {
  // Read once, so the sum paid and the sum in the message agree.
  const int reward = Controller::GetRewardVideoValue();
  Controller::UpdateCurrency(reward);
  if (MenuUI* menu = menuUI.get()) {
    menu->ShowClosablePopup("视频已完成。\n您已获得 " + std::to_string(reward) + ".");
    // The menu's refresh redraws its other pages too; without a menu only this page is redrawn.
    menu->UpdateUI();
  } else {
    UpdateUI();
  }
  AdManager::UnRegisterRewardVideoCompletion();
}

}  // namespace wk
