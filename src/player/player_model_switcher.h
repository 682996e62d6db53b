#pragma once
// PlayerModelSwitcher: on a creature root that carries a child and an adult model. At creation it
// removes the child model and hands the adult model and its parts to the HxPlayer beside it.
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Animator;

struct ModelDetails {
  Ref<Animator> animator;  // on the model object itself
  Ref<GameObject> throwHandTransform;
  Ref<GameObject> faceTransform;
  Ref<GameObject> pickupLocation;
  Ref<GameObject> dropLocation;
  Ref<GameObject> effectHitTarget;
  int tatooMatIndex = 1;
};

class PlayerModelSwitcher : public Behaviour {
 public:
  ModelDetails childModel;
  ModelDetails adultModel;

 protected:
  void Awake() override;
};

}  // namespace wk
