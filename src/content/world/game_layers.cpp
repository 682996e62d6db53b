#include "content/world/game_layers.h"

#include "platform/physics/layer_mask.h"

namespace wk::content {

void RegisterGameLayers() {
  LayerMask::SetLayerName(kTerrainLayer, "Terrain");
  LayerMask::SetLayerName(kEnemyLayer, "Enemy");
  LayerMask::SetLayerName(kEnemyDeadLayer, "EnemyDead");
  LayerMask::SetLayerName(kFamilyLayer, "Family");
}

}  // namespace wk::content
