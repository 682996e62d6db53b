/*
 * Creates the service objects in the controller's own engine, collects them in one shared struct,
 * then hands that struct to the controller, the run modes' host and the HUD.
 */
#include "support/bare_run.h"

#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "modes/run_modes.h"
#include "persistence/spell_charges.h"
#include "platform/scene/engine.h"

namespace wk::test {

std::shared_ptr<RunServices> BareRun(GameController& gc) {
  Engine& engine = gc.engine();
  auto run = std::make_shared<RunServices>();
  run->game = Ref<GameController>(&gc);
  run->hud = Ref<UIController>(engine.CreateGameObject("UIController")->AddComponent<UIController>());
  run->sounds = Ref<SoundManager>(engine.CreateGameObject("SoundManager")->AddComponent<SoundManager>());
  run->spellCharges = std::make_shared<SpellCharges>();
  GameObject* host = engine.CreateGameObject("RunModes");
  // The modes receive the struct by reference, so the services above are filled in first.
  AddRunModes(*host, *run);
  HandRunServices(gc.gameObject(), run);
  HandRunServices(*host, run);
  HandRunServices(run->hud->gameObject(), run);
  return run;
}

}  // namespace wk::test
