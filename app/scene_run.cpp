/*
 * Finds the scene's controller on first need, searching again on each call until one turns up.
 */
#include "scene_run.h"

#include "gameflow/game_controller.h"
#include "platform/scene/engine.h"

namespace wk::app {

RunServices* SceneRun::Get(Engine& engine) {
  if (!game_) game_ = Ref<GameController>(engine.FindObjectOfType<GameController>(true));
  return game_ ? game_->run.get() : nullptr;
}

}  // namespace wk::app
