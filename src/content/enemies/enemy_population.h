#pragma once
// The gameplay scene's enemy population: the generator with its pool container, the template
// list and counts, the placement distance and layers, and the sensing volume that follows the
// player.
namespace wk {
class EnemyGenerator;
}

namespace wk::content {

inline constexpr float kSensingRadius = 30.0f;
inline constexpr float kPlacementDifference = 20.0f;

// Creates the generator's objects in the current scene (not yet started: Init starts it).
EnemyGenerator* BuildEnemyPopulation();

}  // namespace wk::content
