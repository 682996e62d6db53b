// The population's random rules, seeded: the weighted kind draw, the count per pass, the slots
// and the distance.
#include "enemies/population_rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace wk::population {
namespace {

using T = Constants::EnemyType;

// A draw r against the list of counts; entry is the expected index into counts, or -1 when the
// draw picks nothing.
struct EntryCase {
  std::vector<int> counts;
  int r;
  int entry;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// EntryCase; a failure then names the draw instead of dumping bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << "r=" << c.r << " entry " << c.entry; }

class EntryForDrawTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EntryForDrawTest, TheFirstEntryWhoseRunningSumExceedsTheDraw) {
  EXPECT_EQ(EntryForDraw(GetParam().counts, GetParam().r), GetParam().entry);
}

// For counts 3, 0, 2 the running sums are 3, 3, 5. Draws 0 to 2 fall below 3 and give entry 0,
// draws 3 and 4 pass the empty entry and give 2, and 5 exceeds no sum, so the result is -1.
// All-zero counts have no sum above 0, so even draw 0 gives -1.
INSTANTIATE_TEST_SUITE_P(Cases, EntryForDrawTest,
                         ::testing::Values(EntryCase{{3, 0, 2}, 0, 0}, EntryCase{{3, 0, 2}, 2, 0},
                                           EntryCase{{3, 0, 2}, 3, 2}, EntryCase{{3, 0, 2}, 4, 2},
                                           EntryCase{{3, 0, 2}, 5, -1}, EntryCase{{1, 1}, 0, 0},
                                           EntryCase{{1, 1}, 1, 1}, EntryCase{{0, 0}, 0, -1}));

TEST(DrawTypeTest, EveryEntryCanBeDrawnInProportionToItsCount) {
  Random rng(7);
  int land = 0, water = 0;
  for (int i = 0; i < 4000; ++i) {
    // The third argument is the kind to avoid. kEnemyNone matches neither entry here, so both stay
    // in the draw with weights 1 and 3, which gives shares of 0.25 and 0.75.
    const T t = DrawType({1, 3}, {T::kEnemyLand, T::kEnemyWater}, T::kEnemyNone, rng);
    land += t == T::kEnemyLand;
    water += t == T::kEnemyWater;
  }
  EXPECT_EQ(land + water, 4000) << "a non-empty list always yields a kind";
  // With 4000 draws the spread of a 0.25 share is about 0.007, so 0.03 leaves room for chance yet
  // still catches wrong weights.
  EXPECT_NEAR(land / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(water / 4000.0, 0.75, 0.03);
}

TEST(DrawTypeTest, AvoidsTheOldKindAndGivesNoneWhenThereIsNoOther) {
  Random rng(3);
  for (int i = 0; i < 200; ++i) {
    EXPECT_NE(DrawType({2, 2}, {T::kEnemyLand, T::kEnemyWater}, T::kEnemyLand, rng), T::kEnemyLand);
    EXPECT_EQ(DrawType({4}, {T::kEnemyLand}, T::kEnemyLand, rng), T::kEnemyNone);
  }
  EXPECT_EQ(DrawType({0, 0}, {T::kEnemyLand, T::kEnemyWater}, T::kEnemyLand, rng), T::kEnemyNone);
}

// lo and hi are both inclusive bounds on the count that a pass may return.
struct CountCase {
  int free;
  int maxToPlace;
  int lo, hi;
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << "free " << c.free << " max " << c.maxToPlace; }

class PlacementCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(PlacementCountTest, HowManyAPassPlaces) {
  const CountCase& c = GetParam();
  std::set<int> seen;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    // A fresh generator per seed makes each result the first draw of its own sequence.
    Random rng(seed);
    const int n = PlacementCount(c.free, c.maxToPlace, rng);
    EXPECT_GE(n, c.lo);
    EXPECT_LE(n, c.hi);
    seen.insert(n);
  }
  // The two bounds above keep each value inside the range, so a set of hi - lo + 1 distinct values
  // can only be the whole range; for 3 to 5 that is three values.
  EXPECT_EQ(static_cast<int>(seen.size()), c.hi - c.lo + 1) << "every count in the range comes up";
}

// Without a cap (-1), 6 or more free places give 3 to 5, while 5 or fewer give exactly 1. With a
// cap of 2, 8 free places give 2 and 4 free places give 1.
INSTANTIATE_TEST_SUITE_P(Cases, PlacementCountTest,
                         ::testing::Values(CountCase{10, -1, 3, 5}, CountCase{6, -1, 3, 5}, CountCase{5, -1, 1, 1},
                                           CountCase{1, -1, 1, 1}, CountCase{8, 2, 2, 2}, CountCase{4, 2, 1, 1}));

TEST(PlacementSlotTest, BackLeftRightThenTwoPushedSidewaysAndBack) {
  Random rng(11);
  EXPECT_EQ(PlacementSlot(1, rng).direction, Vector3::back());
  EXPECT_EQ(PlacementSlot(2, rng).direction, Vector3::left());
  EXPECT_EQ(PlacementSlot(3, rng).direction, Vector3::right());
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(PlacementSlot(i, rng).offset, Vector2::zero());
  for (int n = 0; n < 100; ++n) {
    const Slot four = PlacementSlot(4, rng);
    const Slot five = PlacementSlot(5, rng);
    EXPECT_EQ(four.direction, Vector3::right());
    EXPECT_EQ(five.direction, Vector3::left());
    // Slot four is pushed to positive x and negative y, slot five to negative x and y. Flipping
    // the negative ones lets a single range check cover all four.
    for (float v : {four.offset.x, -four.offset.y, -five.offset.x, -five.offset.y}) {
      EXPECT_GE(v, 35.0f);
      EXPECT_LE(v, 69.0f);
    }
  }
}

TEST(PlacementDistanceTest, TwoAndAHalfTimesTheBasePlusFiveToNineteen) {
  Random rng(5);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 500; ++i) {
    const float d = PlacementDistance(20.0f, false, rng);
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // The base is 20, so the nearest distance is 2.5 * (20 + 5) = 62.5 and the farthest 2.5 * (20 +
  // 19) = 97.5. Comparing the extremes for equality means both ends must come up within the 500
  // draws.
  EXPECT_FLOAT_EQ(lo, 2.5f * 25.0f);
  EXPECT_FLOAT_EQ(hi, 2.5f * 39.0f);
  for (int i = 0; i < 500; ++i) {
    const float d = PlacementDistance(20.0f, true, rng);
    // With the flag set, only the limits are checked, 15 to 85; the draws need not reach either
    // end.
    EXPECT_GE(d, 2.5f * 6.0f);
    EXPECT_LE(d, 2.5f * 34.0f);
  }
}

}  // namespace
}  // namespace wk::population
