#pragma once
// The open world of the gameplay scene: terrain with its collider and mesh, lakes of solid
// water, a lava patch, a rock roof, boundary walls, trees and rocks, and the player's spawn
// points, all placed from the seed.
#include <cstdint>
#include <memory>
#include <vector>

#include "content/world/terrain_generator.h"
#include "platform/math/heightfield.h"

namespace wk {
class GameObject;
}

namespace wk::content {

struct WorldParts {
  GameObject* terrain = nullptr;
  std::shared_ptr<const Heightfield> heightfield;
  std::vector<GameObject*> lakes;
  GameObject* lava = nullptr;
  GameObject* roof = nullptr;
  std::vector<GameObject*> spawnPoints;
  TerrainPlan plan;
  // World height of the ground under (x, z).
  float GroundHeight(float x, float z) const;
};

WorldParts BuildWorld(uint32_t seed);

// The terrain plan of the default world: its lakes and flat pads.
TerrainPlan DefaultWorldPlan();

}  // namespace wk::content
