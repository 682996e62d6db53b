/*
 * Waits for the first frame in which the creature is dead or a slider has been reported empty,
 * notes the game time, and works out the cause from the bars.
 */
#include "death_watch.h"

#include "common/run_services.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"
#include "widgets/hx_slider.h"

namespace wk::app {

void DeathWatch::Tick(Engine& engine, const RunServices& run) {
  if (!cause_.empty()) return;
  HxPlayer* player = run.player.get();
  const GameController* gc = run.game.get();
  if (!player || !gc || (!player->IsDead() && !gc->isSliderEmptyCalled)) return;
  at_ = engine.time().time;
  // A non-empty cause_ is also the latch that stops later calls, so it is set before the HUD is
  // looked for.
  cause_ = "health";
  GameUI* hud = run.hud ? run.hud->gameUI.get() : nullptr;
  if (!hud) return;
  // No bar empty: a battle's clock ran out.
  if (hud->healthSlider && hud->healthSlider->CurrentValue() > 0.0f) cause_ = "time";
  // Later lines overrule earlier ones: with hunger and thirst both empty the result is "water",
  // and an empty health bar beats both.
  if (hud->hungerSlider && hud->hungerSlider->CurrentValue() <= 0.0f) cause_ = "hunger";
  if (hud->thirstSlider && hud->thirstSlider->CurrentValue() <= 0.0f) cause_ = "water";
  if (hud->healthSlider && hud->healthSlider->CurrentValue() <= 0.0f) cause_ = "health";
}

}  // namespace wk::app
