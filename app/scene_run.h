#pragma once
// SceneRun: the run services of the engine's current scene, for the executable's parts that
// drive a scene from outside it (the session's report, the autopilot, the desktop keys). The
// scene's game flow controller is found once and kept until it goes with its scene.
#include "common/run_services.h"

namespace wk {
class Engine;
class GameController;
}  // namespace wk

namespace wk::app {

class SceneRun {
 public:
  // Null while the scene runs no game flow.
  RunServices* Get(Engine& engine);

 private:
  Ref<GameController> game_;
};

}  // namespace wk::app
