/*
 * Makes the single object whose FirstSceneLoader component starts the game's scene flow.
 */
#include "content/scenes/start_scene.h"

#include "gameflow/first_scene_loader.h"
#include "platform/scene/game_object.h"

namespace wk::content {

void BuildStartScene() { GameObject::Create("SceneLoader")->AddComponent<FirstSceneLoader>(); }

}  // namespace wk::content
