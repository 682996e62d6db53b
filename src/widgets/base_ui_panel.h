#pragma once
// BaseUIPanel: the common base of the menu and HUD panels. Its handlers play through the run's
// sound manager; a panel outside a run (shown in a scene of its own) plays nothing.
#include "common/run_services.h"

namespace wk {

class SoundManager;

class BaseUIPanel : public RunBehaviour {
 public:
  void PlayButtonClickSound() const;

 protected:
  // The run's sound manager, or null outside a run.
  SoundManager* Sounds() const;
};

}  // namespace wk
