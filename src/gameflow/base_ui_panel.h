#pragma once
// BaseUIPanel: the common base of the menu and HUD panels. Its handlers reach the scene's sound
// manager through it; without a game flow controller (a panel shown outside the gameplay scene)
// no sound is played.
#include "platform/scene/behaviour.h"

namespace wk {

class SoundManager;

class BaseUIPanel : public Behaviour {
 public:
  // Optional: the scene's sound manager. When unset the first one in the scene is used.
  Ref<SoundManager> soundManager;

  void PlayButtonClickSound() const;

 protected:
  // The sound manager to play through, or null (no game flow controller, or no manager).
  SoundManager* Sounds() const;
};

}  // namespace wk
