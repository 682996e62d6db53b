#include "content/world/game_layers.h"

#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace wk::content {

void RegisterGameLayers() {
  LayerMask::SetLayerName(kTerrainLayer, "Terrain");
  LayerMask::SetLayerName(kEnemyLayer, "Enemy");
  LayerMask::SetLayerName(kEnemyDeadLayer, "EnemyDead");
  LayerMask::SetLayerName(kFamilyLayer, "Family");
  LayerMask::SetLayerName(kReachLayer, "Reach");
  // The sensing sphere and the bite reach look for creatures: kept off the ground, the water and
  // the scenery, whose overlaps with them would be worked out every step for nothing.
  if (PhysicsWorld* world = Physics::world()) {
    for (int volume : {kSensingLayer, kReachLayer}) {
      for (int scenery : {kTerrainLayer, kWaterLayer, 0}) world->IgnoreLayerCollision(volume, scenery);
    }
  }
}

}  // namespace wk::content
