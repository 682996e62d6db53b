#pragma once
// HudFoodHooks: what the HUD's eat, pick-up and drop buttons ask of the creature's eating and
// carrying side (the enemy body or food it tracks). The creature's controller fills them when it
// has that side; each is tested for presence, so without it the HUD still fills and resets its
// eat bar and switches its buttons, and only the creature's part is skipped.
#include <functional>

namespace wk {

struct HudFoodHooks {
  // Eat pressed: online, ask for the tracked body's ownership; lock it for the other players.
  std::function<void()> eatPressed;
  // Eat released: the tracked body is free for the other players again.
  std::function<void()> eatReleased;
  // The eat bar is full: the meal is complete (the creature's EatComplete(true, none, none)).
  std::function<void()> eatCompleted;
  // Pick-up and drop pressed: the creature's PickedUpFood and DroppedFood.
  std::function<void()> pickedUpFood;
  std::function<void()> droppedFood;
};

}  // namespace wk
