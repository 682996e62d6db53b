#pragma once
// PlayerSensingVolume: the trigger volume (tagged "EnemyGeneratorTrigger") that follows a player
// creature; enemies inside it sense that player and are provoked, and leaving it makes them safe.
// Build it on its own object with a kinematic Rigidbody and a trigger SphereCollider.
#include "platform/scene/behaviour.h"

namespace wk {

class HxPlayer;

class PlayerSensingVolume : public Behaviour {
 public:
  static constexpr const char* kTag = "EnemyGeneratorTrigger";

  Ref<HxPlayer> target;  // the followed player, or none

  void Follow(HxPlayer* player);

 protected:
  void FixedUpdate() override { Track(); }
  void LateUpdate() override { Track(); }

 private:
  void Track();
};

}  // namespace wk
