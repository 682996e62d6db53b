/*
 * Registers the layers, templates and sounds at once, then gives the engine a callable for each
 * scene name that does the building when it is invoked.
 */
#include "content/content.h"

#include "content/creatures/player_templates.h"
#include "content/enemies/enemy_templates.h"
#include "content/scenes/gameplay_scene.h"
#include "content/scenes/start_scene.h"
#include "content/sounds/sound_registration.h"
#include "content/world/game_layers.h"
#include "content/world/surprise_boxes.h"
#include "platform/scene/engine.h"

namespace wk::content {

void RegisterContent(Engine& engine, const ContentOptions& options) {
  RegisterGameLayers();
  RegisterNymphTemplate(engine);
  RegisterSounds(engine.resources());
  RegisterPlayerTemplates(engine);
  RegisterEnemyTemplates(engine);
  engine.scenes().Register(kFirstScene, [] { BuildStartScene(); });
  // The menu lives inside the gameplay scene; "MenuScene" starts the game afresh on it.
  engine.scenes().Register(kMenuScene, [] { BuildStartScene(); });
  // `options` is captured by copy because the builder can run after this call has returned, when a
  // reference to the caller's object might dangle.
  engine.scenes().Register(kGamePlayScene, [options] { BuildGamePlayScene(options); });
}

}  // namespace wk::content
