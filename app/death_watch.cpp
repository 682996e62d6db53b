#include "death_watch.h"

#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/hx_slider.h"
#include "gameflow/ui_controller.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"

namespace wk::app {

void DeathWatch::Tick(Engine& engine, GameController& gc) {
  if (!cause_.empty()) return;
  HxPlayer* player = gc.player.get();
  if (!player || (!player->IsDead() && !gc.isSliderEmptyCalled)) return;
  at_ = engine.time().time;
  cause_ = "health";
  GameUI* hud = gc.uiController ? gc.uiController->gameUI.get() : nullptr;
  if (!hud) return;
  if (hud->hungerSlider && hud->hungerSlider->CurrentValue() <= 0.0f) cause_ = "hunger";
  if (hud->thirstSlider && hud->thirstSlider->CurrentValue() <= 0.0f) cause_ = "water";
  if (hud->healthSlider && hud->healthSlider->CurrentValue() <= 0.0f) cause_ = "health";
}

}  // namespace wk::app
