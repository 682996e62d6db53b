#pragma once
// The application's first scene: sets the time scale to 1, releases unreferenced assets, sets the
// time scale to 0 and loads the gameplay scene (which opens on its menu, the world paused).
#include "platform/scene/behaviour.h"

namespace wk {

class FirstSceneLoader : public Behaviour {
 public:
  static constexpr const char* kGamePlayScene = "GamePlayScene";

 protected:
  void Start() override;
};

}  // namespace wk
