/*
 * Settles a creature on its adult model as it awakes, filling the fields of HxPlayer that point
 * into the model.
 */
#include "player/player_model_switcher.h"

#include "platform/animation/animator.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"

namespace wk {

void PlayerModelSwitcher::Awake() {
  if (childModel.animator) Destroy(&childModel.animator->gameObject());
  HxPlayer* player = GetComponent<HxPlayer>();
  // The child model is already marked for destruction here, even when the hand-over below is
  // skipped.
  if (!player || !adultModel.animator) return;
  player->model = Ref<GameObject>(&adultModel.animator->gameObject());
  player->throwHandTransform = adultModel.throwHandTransform;
  player->faceTransform = adultModel.faceTransform;
  player->foodPickupLocation = adultModel.pickupLocation;
  player->foodDropLocation = adultModel.dropLocation;
  player->effectHitTarget = adultModel.effectHitTarget;
  player->tatooMatIndex = adultModel.tatooMatIndex;
}

}  // namespace wk
