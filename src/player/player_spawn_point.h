#pragma once
// PlayerSpawnPoint: a place the creature may start from. Its fire burns only once the spawn
// point is unlocked.
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class PlayerSpawnPoint : public Behaviour {
 public:
  int spawnPointNumber = 0;
  Ref<GameObject> fireObj;

 protected:
  void Start() override;
};

}  // namespace wk
