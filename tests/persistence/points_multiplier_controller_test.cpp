// The timed points multiplier, driven by a wall clock the test moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "persistence/points_multiplier_controller.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

using std::chrono::seconds;
using Pmc = PointsMultiplierController;

// Checks the life of a timed multiplier from SetMultiplier to its removal. SetMultiplier stores
// the factor and an expiry text under two plain keys, and GetMultiplier returns the factor until
// the clock has passed that expiry, then deletes both keys and returns -1. The duration is static
// state of the controller, so SetUp puts it back to ten minutes before each test. Time moves only
// when a test changes now or calls AdvanceClock.
class PointsMultiplierControllerTest : public test::ProgressionTest {
 protected:
  void SetUp() override { Pmc::SetReskinDetails(10); }
  // True only when neither key is left; a false result says that at least one remains, not that
  // both do.
  bool BothKeysGone() { return !prefs.store.HasKey("pointsMultActive") && !prefs.store.HasKey("pointsMultExpiry"); }
};

TEST_F(PointsMultiplierControllerTest, ReskinDetailsSetTheDurationInMinutes) {
  Pmc::SetReskinDetails(15);
  EXPECT_EQ(Pmc::timeInMinutesFor2X, 15);
  // The same duration in seconds: 15 * 60 = 900.
  EXPECT_EQ(Pmc::maxDuration, 900.0f);
}

TEST_F(PointsMultiplierControllerTest, NoneActiveReadsMinusOne) {
  EXPECT_EQ(Pmc::GetMultiplier(), -1);
  // With no expiry stored, the current time is returned in its place.
  EXPECT_EQ(Pmc::GetExpiryDateTime(), now);
}

TEST_F(PointsMultiplierControllerTest, LastsTenMinutesThenRemovesItself) {
  Pmc::SetMultiplier(2);
  EXPECT_EQ(prefs.store.GetInt("pointsMultActive"), 2);
  EXPECT_EQ(Pmc::GetExpiryDateTime(), now + seconds(600));
  // The steps reach 599, 600 and 601 seconds against an expiry at 600. Only a clock strictly past
  // the expiry ends the multiplier, so it still reads 2 at 600.
  AdvanceClock(seconds(599));
  EXPECT_EQ(Pmc::GetMultiplier(), 2);
  AdvanceClock(seconds(1));
  EXPECT_EQ(Pmc::GetMultiplier(), 2);  // at the stored second itself
  EXPECT_FALSE(BothKeysGone());
  AdvanceClock(seconds(1));
  EXPECT_EQ(Pmc::GetMultiplier(), -1);
  EXPECT_TRUE(BothKeysGone());
  // A second read finds no keys and must give the same answer as the read that removed them.
  EXPECT_EQ(Pmc::GetMultiplier(), -1);
}

TEST_F(PointsMultiplierControllerTest, ExpiryIsStoredAsLocalDateTimeToTheSecond) {
  Pmc::SetMultiplier(2);
  std::string text = prefs.store.GetString("pointsMultExpiry");
  EXPECT_THAT(text, ::testing::MatchesRegex("[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
  EXPECT_EQ(text, Pmc::FormatLocalDateTime(now + seconds(600)));
  // Parsing must invert formatting exactly, or the expiry would shift between writing and reading.
  EXPECT_EQ(Pmc::ParseLocalDateTime(text), now + seconds(600));
}

TEST_F(PointsMultiplierControllerTest, FractionsOfASecondAreDroppedWhenStored) {
  // Starting 0.7 s into a second, the expiry is stored as 600 s after the start of that second, so
  // 599.3 s remain.
  now += std::chrono::milliseconds(700);
  Pmc::SetMultiplier(3);
  EXPECT_EQ(Pmc::GetExpiryDateTime(), std::chrono::floor<seconds>(now) + seconds(600));
}

class UnreadableExpiryTest : public PointsMultiplierControllerTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableExpiryTest, CountsAsExpired) {
  prefs.store.SetInt("pointsMultActive", 2);
  prefs.store.SetString("pointsMultExpiry", GetParam());
  // The fallback is the current time, which as a stored expiry would still count as active.
  // GetMultiplier therefore has to treat an unreadable text as expired in its own right.
  EXPECT_EQ(Pmc::GetExpiryDateTime(), now);
  EXPECT_EQ(Pmc::GetMultiplier(), -1);
  EXPECT_TRUE(BothKeysGone());
}

// Apart from the empty text and the plain word, each entry spoils one part of a date and time:
// month 13, 30 February, a T as separator, missing seconds, trailing text, a letter in the hour.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableExpiryTest,
                         ::testing::Values("", "tomorrow", "2099-13-01 00:00:00", "2099-02-30 10:00:00",
                                           "2099-01-01T10:00:00", "2099-01-01 10:00", "2099-01-01 10:00:00 extra",
                                           "2099-01-01 1a:00:00"));

TEST_F(PointsMultiplierControllerTest, AnExpiryStoredAsANumberCountsAsExpired) {
  prefs.store.SetInt("pointsMultActive", 2);
  // The digits resemble a date, but the entry is an integer and the expiry is read as text.
  prefs.store.SetInt("pointsMultExpiry", 20991231);
  EXPECT_EQ(Pmc::GetMultiplier(), -1);
  EXPECT_TRUE(BothKeysGone());
}

TEST_F(PointsMultiplierControllerTest, AnExpiryWithoutAValueReadsMinusOne) {
  // The expiry lies a minute ahead, so the -1 comes from the missing factor and not from the
  // clock.
  prefs.store.SetString("pointsMultExpiry", Pmc::FormatLocalDateTime(now + seconds(60)));
  EXPECT_EQ(Pmc::GetMultiplier(), -1);
}

}  // namespace
}  // namespace wk
