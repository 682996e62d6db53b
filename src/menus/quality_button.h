#pragma once
// QualityButton: the low / medium / high quality toggles of the settings page.
#include "common/constants.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class Toggle;

class QualityButton : public BaseUIPanel {
 public:
  Ref<Toggle> lowToggle;
  Ref<Toggle> mediumToggle;
  Ref<Toggle> highToggle;

  // Offer an interstitial, store and apply the quality, set the toggles, click sound.
  void HighPressed() { Pressed(Constants::kQualityHigh); }
  void MediumPressed() { Pressed(Constants::kQualityMedium); }
  void LowPressed() { Pressed(Constants::kQualityLow); }
  // The same without the ad.
  void ChangeQualitySettings(int quality);
  // The toggles show `quality` without raising their change events.
  void ShowQuality(Constants::Quality quality);

 protected:
  void Awake() override;

 private:
  void Pressed(Constants::Quality quality);
  bool updating_ = false;
};

}  // namespace wk
