/*
 * Moves the stored music and sound-effects volumes into two sliders and back. OnEnable loads the
 * sliders without raising their events; from then on a drag goes through the listeners added in
 * Awake, which refresh the label and, for music, the playing volume. Hiding the page runs
 * SetValues, which stores both values. slidersLoaded_ links the two ends, as storing is allowed
 * only after a load.
 */
#include "menus/settings_ui.h"

#include <cmath>

#include "camera_audio/sound_manager.h"
#include "menus/quality_button.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"
#include "platform/services/application.h"
#include "platform/services/host_bridge.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "services/advertising_system.h"

namespace wk {

std::string SettingsUI::PercentLabel(float value) {
  // The slider's float is taken at its double value plus a hair, so 0.29f (28.9999...) reads 29.
  double percent = static_cast<double>(value) * 100.0 + 1e-4;
  // 0.456f becomes about 45.6001 and is cut to 45, not rounded to 46.
  return std::to_string(static_cast<int>(std::trunc(percent))) + " %";
}

void SettingsUI::Awake() {
  if (musicSlider) musicToken_ = musicSlider->onValueChanged.Add([this](float v) { OnMusicChanged(v); });
  if (sfxSlider) sfxToken_ = sfxSlider->onValueChanged.Add([this](float v) { OnSfxChanged(v); });
}

// The listeners capture this page, so they must not outlive it.
void SettingsUI::OnDestroy() {
  if (musicSlider) musicSlider->onValueChanged.Remove(musicToken_);
  if (sfxSlider) sfxSlider->onValueChanged.Remove(sfxToken_);
}

void SettingsUI::OnEnable() {
  if (qualityButton) qualityButton->ShowQuality(Controller::GetQuality());
  if (musicSlider) {
    // Set without an event, so OnMusicChanged does not run and the label has to be written here.
    musicSlider->SetValueWithoutNotify(Controller::GetMusicValue());
    if (musicSliderText) musicSliderText->set_text(PercentLabel(musicSlider->value()));
  }
  if (sfxSlider) {
    sfxSlider->SetValueWithoutNotify(Controller::GetSFXValue());
    if (sfxSliderText) sfxSliderText->set_text(PercentLabel(sfxSlider->value()));
  }
  slidersLoaded_ = true;
  if (restorePurchasesButton) restorePurchasesButton->gameObject().SetActive(false);
}

void SettingsUI::OnMusicChanged(float v) {
  if (musicSliderText) musicSliderText->set_text(PercentLabel(v));
  if (SoundManager* sounds = Sounds()) sounds->AdjustBackgroundVolume(v);
}

// Only the label follows the drag; the new volume takes effect in SetValues, when the page hides.
void SettingsUI::OnSfxChanged(float v) {
  if (sfxSliderText) sfxSliderText->set_text(PercentLabel(v));
}

void SettingsUI::SetValues() {
  if (slidersLoaded_) {
    if (musicSlider) Controller::SetMusicValue(musicSlider->value());
    if (sfxSlider) Controller::SetSFXValue(sfxSlider->value());
  }
  // Runs after the new values are stored, and also when the sliders were never loaded.
  if (SoundManager* sounds = Sounds()) sounds->ApplyVolume();
}

void SettingsUI::OnSharePressed() {
  std::string address = Application::platform() == RuntimePlatform::kIPhonePlayer
                            ? "https://apps.apple.com/app/id" + Controller::appleId
                            : "https://play.google.com/store/apps/details?id=" + Controller::googlePackageName;
  HostBridge::ShareText(Controller::shareMsg + " " + address);
}

void SettingsUI::OnLikeUsPressed() {
  PlayButtonClickSound();
  Application::OpenURL(likeUsAddress);
}

void SettingsUI::YinSiZhengCe() { AdvertisingSystem::YinSiZhengCe(); }

}  // namespace wk
