/*
 * The count of drinkers decides whether the effect shows, and Start applies it before anyone
 * drinks.
 */
#include "world/water.h"

namespace wk {

void Water::Start() { ShowEffect(); }

void Water::StartDrinking() {
  ++drinkers_;
  ShowEffect();
}

void Water::EndDrinking() {
  if (drinkers_ > 0) --drinkers_;
  ShowEffect();
}

void Water::ShowEffect() {
  if (drinkEffect) drinkEffect->SetActive(IsBeingDrunk());
}

}  // namespace wk
