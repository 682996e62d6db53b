/*
 * Holds the volume on its target, moving it at once on Follow and afterwards only when the
 * positions differ.
 */
#include "enemies/player_sensing_volume.h"

#include "player/hx_player.h"

namespace wk {

void PlayerSensingVolume::Follow(HxPlayer* player) {
  target = Ref<HxPlayer>(player);
  Track();
}

void PlayerSensingVolume::Track() {
  if (!target) return;
  const Vector3 at = target->transform().position();
  if (!(transform().position() == at)) transform().SetPosition(at);
}

}  // namespace wk
