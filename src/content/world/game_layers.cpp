#include "content/world/game_layers.h"

#include "content/creatures/player_templates.h"
#include "platform/physics/layer_mask.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"

namespace wk::content {

void RegisterGameLayers() {
  LayerMask::SetLayerName(kTerrainLayer, "Terrain");
  LayerMask::SetLayerName(kEnemyLayer, "Enemy");
  LayerMask::SetLayerName(kEnemyDeadLayer, "EnemyDead");
  LayerMask::SetLayerName(kFamilyLayer, "Family");
  LayerMask::SetLayerName(kRagdollLayer, "Ragdoll");
  LayerMask::SetLayerName(kCameraBlockLayer, "CameraBlock");
  LayerMask::SetLayerName(kReachLayer, "Reach");
  if (PhysicsWorld* world = Physics::world()) {
    // A fallen enemy's bones lie in the world but shove no creature: the one eating the body
    // stands in it, and a body pushing it off would take the meal away.
    world->IgnoreLayerCollision(kRagdollLayer, kPlayerLayer);
    world->IgnoreLayerCollision(kRagdollLayer, kFamilyLayer);
    // The sensing sphere and the bite reach look for creatures: kept off the ground, the water
    // and the scenery, whose overlaps with them would be worked out every step for nothing.
    for (int volume : {kSensingLayer, kReachLayer}) {
      for (int scenery : {kTerrainLayer, kWaterLayer, 0, kCameraBlockLayer}) world->IgnoreLayerCollision(volume, scenery);
    }
  }
}

}  // namespace wk::content
