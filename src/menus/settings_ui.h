#pragma once
// SettingsUI: the settings page. Music and sound-effects sliders (0..1) with "NN %" labels, the
// music following its slider at once; the values are stored when the page hides; share, like
// and privacy buttons. The quality toggles are QualityButton.
// The sliders hold the stored volumes only once the page has been shown: until then storing
// them would overwrite the player's volumes with the sliders' blank values, so nothing is stored.
#include <string>

#include "platform/events/event.h"
#include "widgets/base_ui_panel.h"

namespace wk {

class Button;
class QualityButton;
class Slider;
class Text;

class SettingsUI : public BaseUIPanel {
 public:
  Ref<Slider> sfxSlider;
  Ref<Slider> musicSlider;
  Ref<Text> sfxSliderText;
  Ref<Text> musicSliderText;
  Ref<QualityButton> qualityButton;
  Ref<Button> restorePurchasesButton;  // always hidden on this build
  std::string likeUsAddress;           // from the variant record

  // Stores both slider values (once the page has loaded them) and applies the sound-effects volume.
  void SetValues();
  void OnSharePressed();
  void OnLikeUsPressed();
  void YinSiZhengCe();

  // "45 %" for 0.456: the value × 100 truncated, robust to float representation (0.29 → "29 %").
  static std::string PercentLabel(float value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { SetValues(); }
  void OnDestroy() override;

 private:
  void OnMusicChanged(float v);
  void OnSfxChanged(float v);
  EventToken musicToken_ = 0;
  EventToken sfxToken_ = 0;
  bool slidersLoaded_ = false;  // the sliders show the stored volumes (the page has been shown)
};

}  // namespace wk
