/*
 * Works out how many enemies to place, where, how far off and of which kind. Nothing is stored
 * between calls, and the random choices come from the caller's generator, so the order of draws
 * decides the outcome.
 */
#include "enemies/population_rules.h"

namespace wk::population {

int PlacementCount(int free, int maxEnemiesToPlace, Random& rng) {
  if (maxEnemiesToPlace == -1 && free >= 6) return rng.RangeInt(2, 5) + 1;
  // The -1 marker never gets out as a count: with five or fewer free the answer is 1.
  return free > 5 ? maxEnemiesToPlace : 1;
}

Slot PlacementSlot(int i, Random& rng) {
  switch (i) {
    case 1:
      return {Vector3::back(), Vector2::zero()};
    case 2:
      return {Vector3::left(), Vector2::zero()};
    case 3:
      return {Vector3::right(), Vector2::zero()};
    default: {
      const float a = static_cast<float>(rng.RangeInt(35, 70));
      const float b = static_cast<float>(rng.RangeInt(35, 70));
      if (i == 4) return {Vector3::right(), Vector2{a, -b}};
      return {Vector3::left(), Vector2{-a, -b}};
    }
  }
}

float PlacementDistance(float placementDifference, bool areInitialOnes, Random& rng) {
  float u = static_cast<float>(rng.RangeInt(5, 20));
  // The second draw can outweigh the first: with a difference of 0, draws of 5 and 19 give -14 ×
  // 2.5 = -35.
  if (areInitialOnes) u -= static_cast<float>(rng.RangeInt(5, 20));
  return (placementDifference + u) * 2.5f;
}

// For counts {2, 3}, r of 0 or 1 gives entry 0, 2 to 4 give entry 1, and 5 gives -1. An entry with
// count 0 is never picked for r of 0 or more.
int EntryForDraw(const std::vector<int>& counts, int r) {
  int sum = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    sum += counts[i];
    if (sum > r) return static_cast<int>(i);
  }
  return -1;
}

Constants::EnemyType DrawType(const std::vector<int>& counts, const std::vector<Constants::EnemyType>& types,
                              Constants::EnemyType old, Random& rng) {
  int total = 0;
  for (int c : counts) total += c;
  Constants::EnemyType result = Constants::kEnemyNone;
  for (int draw = 1; draw <= 4; ++draw) {
    const int entry = EntryForDraw(counts, rng.RangeInt(0, total));
    if (entry >= 0 && static_cast<size_t>(entry) < types.size()) result = types[static_cast<size_t>(entry)];
    // The fourth draw is made but its result is dropped, so a list holding only the old kind ends
    // with none.
    if (draw == 4) return Constants::kEnemyNone;
    if (result != old) return result;
  }
  return Constants::kEnemyNone;
}

}  // namespace wk::population
