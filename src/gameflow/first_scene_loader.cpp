/*
 * Frees unused assets with time running, then stops time before requesting the gameplay scene.
 */
#include "gameflow/first_scene_loader.h"

#include "platform/scene/engine.h"
#include "platform/time/time_state.h"

namespace wk {

void FirstSceneLoader::Start() {
  Time::SetTimeScale(1.0f);
  engine().resources().UnloadUnusedAssets();
  Time::SetTimeScale(0.0f);
  engine().scenes().LoadScene(kGamePlayScene);
}

}  // namespace wk
