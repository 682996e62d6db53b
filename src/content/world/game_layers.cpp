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
  // A fallen enemy's bones lie in the world but shove no creature: the one eating the body stands
  // in it, and a body pushing it off would take the meal away.
  if (PhysicsWorld* world = Physics::world()) {
    world->IgnoreLayerCollision(kRagdollLayer, kPlayerLayer);
    world->IgnoreLayerCollision(kRagdollLayer, kFamilyLayer);
  }
}

}  // namespace wk::content
