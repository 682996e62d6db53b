// Start-up, points, level, stats and prices of the progression facade.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "persistence/points_multiplier_controller.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

using test::ProgressionTest;

// Exercises the start-up defaults, the points, the level and the stats with their upgrade prices.
// Two stored numbers run through the points tests: the balance, which rewards raise and charges
// lower, and the total, which charges leave alone and from which the level is read. The main
// fixture runs Controller::Init before each test because the tests start from the stats and prices
// it writes; the Init tests use a fixture without that call so they can watch the first start. The
// level tables set the total or a stat directly to land on exact boundaries.
constexpr const char* kCurrencyKey = "Mlksdlasksalklk";
constexpr const char* kTotalKey = "Tkasldasjdasj";

class ControllerEconomyTest : public ProgressionTest {
 protected:
  // Init does its work once until isInitialized is cleared, so this relies on the flag being clear
  // again at the start of each test.
  void SetUp() override { Controller::Init(); }
  // Writes the total past UpdateCurrency, so neither the balance nor a multiplier takes part and
  // any boundary can be hit exactly.
  void SetTotal(int32_t total) { HxPlayerPrefs::SetInt(kTotalKey, total); }
  // The upgrade screen's purchase: refused when the points do not cover the price.
  bool BuyStrength() {
    // Read before UpdateStrength, which doubles the price. Read afterwards, the first upgrade
    // would cost 200 instead of 100.
    int32_t price = Controller::GetStrengthUpgradePrice();
    if (Controller::GetCurrency() < price) return false;
    // The charge is a separate step: UpdateStrength raises stat and price without checking or
    // taking points.
    Controller::UpdateCurrency(-price);
    Controller::UpdateStrength();
    return true;
  }
};

TEST_F(ControllerEconomyTest, AFreshInstallationStartsWithTheBaseStats) {
  EXPECT_EQ(Controller::GetCurrency(), 0);
  EXPECT_EQ(Controller::GetTotalCurrency(), 0);
  EXPECT_EQ(Controller::GetLevel(), 0);
  EXPECT_EQ(Controller::GetStrength(), 700);
  EXPECT_EQ(Controller::GetSpeed(), 10);
  EXPECT_EQ(Controller::GetStamina(), 10);
  EXPECT_EQ(Controller::GetAttack(), 44);
  for (int32_t price : {Controller::GetStrengthUpgradePrice(), Controller::GetSpeedUpgradePrice(),
                        Controller::GetStaminaUpgradePrice(), Controller::GetAttackUpgradePrice()}) {
    EXPECT_EQ(price, 100);
  }
  for (int32_t level : {Controller::GetStrengthPoints(), Controller::GetSpeedPoints(), Controller::GetStaminaPoints(),
                        Controller::GetAttackPoints()}) {
    EXPECT_EQ(level, 1);
  }
  EXPECT_EQ(Controller::GetMusicValue(), 0.8f);
  EXPECT_EQ(Controller::GetSFXValue(), 1.0f);
  EXPECT_EQ(prefs.store.GetFloat("Music"), 0.8f);  // plain engine floats
  EXPECT_EQ(prefs.store.GetString("Frjasdksajdaskjkj"), "asdlsdkasdsa");
}

TEST_F(ControllerEconomyTest, BuyingStrengthTwiceRaisesItAndDoublesThePrice) {
  // The two purchases cost 100 and 200, which leaves 700. Strength goes 700, 720, 740 and the
  // price 100, 200, 400.
  Controller::UpdateCurrency(1000);
  ASSERT_TRUE(BuyStrength());
  ASSERT_TRUE(BuyStrength());
  EXPECT_EQ(Controller::GetStrength(), 740);
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 400);
  EXPECT_EQ(Controller::GetStrengthPoints(), 3);
  EXPECT_EQ(Controller::GetCurrency(), 700);
  EXPECT_EQ(Controller::GetTotalCurrency(), 1000);  // spending never lowers the level
}

TEST_F(ControllerEconomyTest, EachStatRisesByItsOwnStep) {
  struct Step {
    std::function<void()> raise;
    std::function<int32_t()> stat;
    std::function<int32_t()> price;
    int32_t after;
  };
  // The steps are 20 for strength, 2 for speed and stamina, and 10 for attack, counted from the
  // base stats 700, 10, 10 and 44.
  const Step steps[] = {
      {Controller::UpdateStrength, Controller::GetStrength, Controller::GetStrengthUpgradePrice, 720},
      {Controller::UpdateSpeed, Controller::GetSpeed, Controller::GetSpeedUpgradePrice, 12},
      {Controller::UpdateStamina, Controller::GetStamina, Controller::GetStaminaUpgradePrice, 12},
      {Controller::UpdateAttack, Controller::GetAttack, Controller::GetAttackUpgradePrice, 54},
  };
  for (const Step& s : steps) {
    s.raise();
    EXPECT_EQ(s.stat(), s.after);
    // Nothing is reset between the rows, so a price shared by two stats would already read 400 in
    // the second row.
    EXPECT_EQ(s.price(), 200);
  }
}

TEST_F(ControllerEconomyTest, PricesRunOneHundredThenDoubling) {
  for (int32_t expected : {200, 400, 800, 1600}) {
    Controller::UpdateAttack();
    EXPECT_EQ(Controller::GetAttackUpgradePrice(), expected);
  }
  // Doubling 0 would stay at 0 for good, so an amount of 0 gives the starting price of 100
  // instead. The result goes under whatever key the caller passes.
  Controller::DoubleAmount("anything", 0);
  EXPECT_EQ(HxPlayerPrefs::GetInt("anything"), 100);
}

TEST_F(ControllerEconomyTest, AMultiplierDoublesRewardsButNotCharges) {
  PointsMultiplierController::SetReskinDetails(10);
  PointsMultiplierController::SetMultiplier(2);
  Controller::UpdateCurrency(500);
  EXPECT_EQ(Controller::GetCurrency(), 1000);
  EXPECT_EQ(Controller::GetTotalCurrency(), 1000);
  // The charge is taken as it stands, 1000 - 500 = 500. Doubled like a reward, it would empty the
  // balance.
  Controller::UpdateCurrency(-500);
  EXPECT_EQ(Controller::GetCurrency(), 500);
  EXPECT_EQ(Controller::GetTotalCurrency(), 1000);
}

TEST_F(ControllerEconomyTest, AChargeBeyondThePointsLeavesZero) {
  Controller::UpdateCurrency(30);
  // 30 - 50 would be -20, and the balance stops at 0. The charge is not refused, so a caller that
  // must not sell below the price has to compare first, as BuyStrength does.
  Controller::UpdateCurrency(-50);
  EXPECT_EQ(Controller::GetCurrency(), 0);
  EXPECT_EQ(Controller::GetTotalCurrency(), 30);
}

TEST_F(ControllerEconomyTest, PointsStopAtTheLargestNumberInsteadOfWrapping) {
  // Starting 10 below the limit makes both the doubling and the addition overflow. Signed overflow
  // is undefined in C++; with plain wrapping the doubled reward would become -2 and leave the
  // limit minus 12.
  HxPlayerPrefs::SetInt(kCurrencyKey, std::numeric_limits<int32_t>::max() - 10);
  SetTotal(std::numeric_limits<int32_t>::max() - 10);
  PointsMultiplierController::SetReskinDetails(10);
  PointsMultiplierController::SetMultiplier(2);
  Controller::UpdateCurrency(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Controller::GetCurrency(), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Controller::GetTotalCurrency(), std::numeric_limits<int32_t>::max());
}

// The level expected for a total, with the totals at which that level begins and the next one
// starts.
struct LevelCase {
  int32_t total;
  int32_t level;
  int32_t begins;  // GetCurrentLevelValue
  // The thresholds equal 1000 * n^1.3 cut to a whole number: level 2 begins at 2462 and level 3 at
  // 4171. Going back from 2462 gives slightly less than 2, which truncates to 1.
  int32_t next;    // GetNextLevelValue
};

class ControllerLevelTest : public ControllerEconomyTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ControllerLevelTest, LevelFollowsTheTotal) {
  SetTotal(GetParam().total);
  EXPECT_EQ(Controller::GetLevel(), GetParam().level);
  EXPECT_EQ(Controller::GetCurrentLevelValue(), GetParam().begins);
  EXPECT_EQ(Controller::GetNextLevelValue(), GetParam().next);
}

// A total exactly at the start of level 2 or above still reads as the level below (both
// directions truncate); level 1 is reached at exactly 1000.
INSTANTIATE_TEST_SUITE_P(Totals, ControllerLevelTest,
                         ::testing::Values(LevelCase{0, 0, 0, 1000}, LevelCase{999, 0, 0, 1000},
                                           LevelCase{1000, 1, 1000, 2462}, LevelCase{2462, 1, 1000, 2462},
                                           LevelCase{2463, 2, 2462, 4171}, LevelCase{4172, 3, 4171, 6062},
                                           LevelCase{6063, 4, 6062, 8103}, LevelCase{8104, 5, 8103, 10270},
                                           LevelCase{10271, 6, 10270, 12549}, LevelCase{12550, 7, 12549, 14928},
                                           LevelCase{14929, 8, 14928, 17398}, LevelCase{17399, 9, 17398, 19952},
                                           LevelCase{19953, 10, 19952, 22584}));

// Plain function pointers are enough here, since the setters and getters are static and share one
// signature each.
struct UpgradeCase {
  void (*set)(int32_t);
  int32_t (*level)();
  int32_t stat;
  int32_t expected;
};

class ControllerUpgradeLevelTest : public ControllerEconomyTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(ControllerUpgradeLevelTest, CountsUpgradesFromOneAndStopsAtTen) {
  // The level is worked out from the stat and not counted separately, so the setter alone moves
  // it. The rows fit 1 + (stat - base) / step, held between 1 and 10: strength 719 gives 1 + 19 /
  // 20 = 1, and 900 gives 11, cut to 10. Attack 0 would give -3 without the lower bound.
  GetParam().set(GetParam().stat);
  EXPECT_EQ(GetParam().level(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stats, ControllerUpgradeLevelTest,
    ::testing::Values(UpgradeCase{Controller::SetStrength, Controller::GetStrengthPoints, 719, 1},
                      UpgradeCase{Controller::SetStrength, Controller::GetStrengthPoints, 860, 9},
                      UpgradeCase{Controller::SetStrength, Controller::GetStrengthPoints, 880, 10},
                      UpgradeCase{Controller::SetStrength, Controller::GetStrengthPoints, 900, 10},
                      UpgradeCase{Controller::SetSpeed, Controller::GetSpeedPoints, 16, 4},
                      UpgradeCase{Controller::SetStamina, Controller::GetStaminaPoints, 28, 10},
                      UpgradeCase{Controller::SetStamina, Controller::GetStaminaPoints, 30, 10},
                      UpgradeCase{Controller::SetAttack, Controller::GetAttackPoints, 134, 10},
                      UpgradeCase{Controller::SetAttack, Controller::GetAttackPoints, 124, 9},
                      UpgradeCase{Controller::SetAttack, Controller::GetAttackPoints, 0, 1}));  // never stored

// Derives straight from ProgressionTest, so Init has not run when a test body begins.
class ControllerInitTest : public ProgressionTest {};

TEST_F(ControllerInitTest, RunsOncePerProcessAndWritesDefaultsOncePerInstallation) {
  int adInits = 0;
  // Set before Init, which calls it. The lambda refers to a local variable from a static member,
  // so it must not be called after this test ends.
  Controller::adManagerInit = [&] { ++adInits; };
  Controller::Init();
  // Moves a stat and a volume off their defaults, so an Init that wrote the defaults again would
  // be noticed.
  Controller::UpdateStrength();
  Controller::SetMusicValue(0.3f);
  Controller::Init();  // another scene of the same process
  EXPECT_EQ(adInits, 1);

  // Clearing the flag alone imitates a new process: the hook runs again, while the store keeps its
  // values and must not be overwritten.
  Controller::isInitialized = false;  // the next start of the game
  Controller::Init();
  EXPECT_EQ(adInits, 2);
  EXPECT_EQ(Controller::GetStrength(), 720);
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 200);
  EXPECT_EQ(Controller::GetMusicValue(), 0.3f);
}

TEST_F(ControllerInitTest, WithoutAnAdvertisingHookInitStillWritesTheDefaults) {
  // No hook is set here. Calling an empty std::function throws, so Init has to check for one
  // before the call.
  Controller::Init();
  EXPECT_EQ(Controller::GetStrength(), 700);
}

TEST_F(ControllerInitTest, IsFirstRunIsTrueExactlyOnce) {
  // The question changes the answer: the first call also records that the game has run, so a
  // caller must keep the result instead of asking twice.
  EXPECT_TRUE(Controller::IsFirstRun());
  EXPECT_FALSE(Controller::IsFirstRun());
  EXPECT_FALSE(Controller::IsFirstRun());
}

}  // namespace
}  // namespace wk
