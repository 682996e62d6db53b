/*
 * Shows or hides a spawn point's fire once, at start, by the unlock state that Controller reports.
 */
#include "player/player_spawn_point.h"

#include "persistence/controller.h"

namespace wk {

void PlayerSpawnPoint::Start() {
  if (fireObj) fireObj->SetActive(Controller::IsSpawnPointUnlocked(spawnPointNumber));
}

}  // namespace wk
