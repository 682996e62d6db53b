/*
 * Gives panels the run's sound manager and a click sound that is skipped when there is none.
 */
#include "widgets/base_ui_panel.h"

#include "camera_audio/sound_manager.h"
#include "platform/scene/engine.h"

namespace wk {

SoundManager* BaseUIPanel::Sounds() const { return run ? run->sounds.get() : nullptr; }

void BaseUIPanel::PlayButtonClickSound() const {
  if (SoundManager* s = Sounds()) s->Play(Sound::kButtonClick);
}

}  // namespace wk
