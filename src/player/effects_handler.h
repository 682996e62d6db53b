#pragma once
// EffectsHandler: the holder of action effects. One sits among each creature's children and
// carries the creature's own effects: the feet smoke on lava, the launch flashes of the plasma
// and poison spells, and the template of the lightning spell's visual. The scene's weather
// (rain, snow, the day clock) is not held here yet.
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace wk {

class HxPlayer;
class Propeller;

class EffectsHandler : public Behaviour {
 public:
  Ref<GameObject> smokeEffect;
  Ref<GameObject> plasmaLaunchEffect;
  Ref<GameObject> poisonLaunchEffect;
  Template thunderEffect;  // the lightning visual; carries a Propeller (no build: no visual)

  // Creates the lightning visual at the creature's face (its root without one), identity
  // rotation, scale 1, flying along the creature's facing. nullptr without a visual template.
  Propeller* ShowThunderEffect(HxPlayer& player);
};

}  // namespace wk
