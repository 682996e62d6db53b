#pragma once
// The enemy population's random rules, as plain functions of a generator: how many enemies a
// pass places, where the slots around the creature are, how far away, and which kind is drawn.
#include <vector>

#include "common/constants.h"
#include "platform/math/random.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace wk::population {

// How many to place with `free` places left: maxEnemiesToPlace −1 and at least six free gives
// 3 to 5; otherwise maxEnemiesToPlace when more than five are free, else 1.
int PlacementCount(int free, int maxEnemiesToPlace, Random& rng);

struct Slot {
  Vector3 direction;  // in the creature's own frame
  Vector2 offset;     // world x and z added to the placed point
};
// Slot i (1..5): back, left, right, then right and left pushed sideways and back by (a, b)
// drawn anew for each of the last two (each in 35..69).
Slot PlacementSlot(int i, Random& rng);

// (placementDifference + u) × 2.5 with u in 5..19; initial placements subtract a second such draw.
float PlacementDistance(float placementDifference, bool areInitialOnes, Random& rng);

// The entry whose running sum of counts first exceeds r, or -1 when none does.
int EntryForDraw(const std::vector<int>& counts, int r);

// A kind drawn in proportion to the counts, avoiding `old`: up to four draws of r in
// 0..Σcounts−1; a result that differs from `old` is returned from the first three, the fourth
// gives kEnemyNone. `types[i]` is the kind of entry i.
Constants::EnemyType DrawType(const std::vector<int>& counts, const std::vector<Constants::EnemyType>& types,
                              Constants::EnemyType old, Random& rng);

}  // namespace wk::population
