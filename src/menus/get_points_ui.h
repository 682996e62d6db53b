#pragma once
// GetPointsUI: the free-points page. It shows the points and the offer ("Get 800 Free Points");
// watching a rewarded video to the end pays the reward value and says so. Off phones no video is
// shown: starting one counts as watched.
#include "widgets/base_ui_panel.h"

namespace wk {

class MenuUI;
class Text;

class GetPointsUI : public BaseUIPanel {
 public:
  Ref<MenuUI> menuUI;
  Ref<Text> totalAdventurePointsText;
  Ref<Text> offerText;
  // Whether a started video counts as watched at once (true where there is no ad network).
  bool grantRewardWhenVideoStarts = true;

  GetPointsUI();

  void UpdateUI();
  // The watch button: asks for a rewarded video and registers the reward.
  void OnWatchVideoPressed();
  // The ad network reports the video watched to the end.
  void RewardVideoCompleted();

 protected:
  void OnEnable() override { UpdateUI(); }
};

}  // namespace wk
