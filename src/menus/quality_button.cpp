/*
 * Links three toggles to the stored quality setting. A player's choice runs through Pressed to
 * ChangeQualitySettings, which stores it, redraws the toggles and has the game controller apply
 * the shadow quality.
 */
#include "menus/quality_button.h"

#include "gameflow/game_controller.h"

#include "persistence/controller.h"
#include "platform/ui/toggle.h"
#include "services/advertising_system.h"

namespace wk {

void QualityButton::Awake() {
  // A toggle turned on by the player chooses its quality; turning off (by the group) does nothing.
  auto bind = [this](const Ref<Toggle>& toggle, Constants::Quality q) {
    if (toggle) toggle->onValueChanged.Add([this, q](bool on) {
      // The flag drops changes that arrive while ShowQuality is setting the toggles, so a redraw
      // cannot count as a press.
      if (on && !updating_) Pressed(q);
    });
  };
  bind(lowToggle, Constants::kQualityLow);
  bind(mediumToggle, Constants::kQualityMedium);
  bind(highToggle, Constants::kQualityHigh);
}

void QualityButton::Pressed(Constants::Quality quality) {
  AdvertisingSystem::ShowAD();
  ChangeQualitySettings(quality);
  PlayButtonClickSound();
}

void QualityButton::ChangeQualitySettings(int quality) {
  Controller::SetQuality(quality);
  // Reads the value back from Controller, so the toggles show what is stored and not merely what
  // was asked for.
  ShowQuality(Controller::GetQuality());
  if (GameController* gc = run ? run->game.get() : nullptr) gc->ApplyShadowQuality();
}

void QualityButton::ShowQuality(Constants::Quality quality) {
  updating_ = true;
  if (lowToggle) lowToggle->SetIsOnWithoutNotify(quality == Constants::kQualityLow);
  if (mediumToggle) mediumToggle->SetIsOnWithoutNotify(quality == Constants::kQualityMedium);
  if (highToggle) highToggle->SetIsOnWithoutNotify(quality == Constants::kQualityHigh);
  updating_ = false;
}

}  // namespace wk
