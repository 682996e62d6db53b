// Value bars: thresholds on the drawn fill, one-shot events and their re-arming.
#include "widgets/hx_slider.h"

#include "support/engine_fixture.h"

namespace wk {
namespace {

// Every test starts with a new bar and zeroed counters. Listeners are added by the tests
// themselves, because whether an event has a listener affects whether it is marked as fired.
class HxSliderTest : public test::EngineTest {
 protected:
  HxSlider* bar = engine.CreateGameObject("bar")->AddComponent<HxSlider>();
  int empty = 0, below20 = 0, below30 = 0;
  void ListenAll() {
    bar->SliderEmpty.Add([this] { ++empty; });
    bar->SliderLessThan20.Add([this] { ++below20; });
    bar->SliderLessThan30.Add([this] { ++below30; });
  }
};

TEST_F(HxSliderTest, HealthWarnsOnceBelowTwentyPercentUntilHealedAbove) {
  bar->Init(700);
  bar->SliderLessThan20.Add([this] { ++below20; });
  // The threshold is 20 % of 700, which is 140, so 200 is still above it.
  bar->DecrementSliderValue(500);  // 200 left
  EXPECT_EQ(below20, 0);
  bar->DecrementSliderValue(61);  // 139 left
  EXPECT_EQ(below20, 1);
  bar->DecrementSliderValue(10);
  bar->IncrementSliderValue(5);  // still below 140
  // The value goes 129, 134, 133 and stays under 140, so no second warning is due.
  bar->DecrementSliderValue(1);
  EXPECT_EQ(below20, 1);
  bar->IncrementSliderValue(50);  // above 140: re-armed
  // 183 - 60 = 123, a new crossing after the re-arming.
  bar->DecrementSliderValue(60);
  EXPECT_EQ(below20, 2);
}

TEST_F(HxSliderTest, ABigDropFiresOnlyTheThirtyPercentEventThatStep) {
  bar->Init(1);
  ListenAll();
  bar->DecrementSliderValue(0.69f);  // 0.31
  EXPECT_EQ(below30, 0);
  // 0.15 lies under both thresholds, yet one call fires only the 30 % event; the next call, at
  // 0.14, fires the other.
  bar->DecrementSliderValue(0.16f);  // 0.15
  EXPECT_EQ(below30, 1);
  EXPECT_EQ(below20, 0) << "the 20 % test waits for the next call";
  bar->DecrementSliderValue(0.01f);
  EXPECT_EQ(below20, 1);
}

TEST_F(HxSliderTest, EmptyingReturnsTrueOnceAndClampsToZero) {
  bar->Init(700);
  ListenAll();
  bar->DecrementSliderValue(690);  // 10 left
  EXPECT_TRUE(bar->DecrementSliderValue(15));
  EXPECT_EQ(bar->CurrentValue(), 0.0f);
  EXPECT_EQ(bar->fill(), 0.0f);
  EXPECT_FALSE(bar->DecrementSliderValue(15));
  EXPECT_EQ(empty, 1);
  bar->Refill();
  EXPECT_TRUE(bar->hasCalledEmptyDelegate) << "only Init re-arms the empty event";
  // A full bar is emptied again, but the event is still marked as fired, so the call returns
  // false.
  EXPECT_FALSE(bar->DecrementSliderValue(700));
  EXPECT_EQ(empty, 1);
}

TEST_F(HxSliderTest, BitesThatLandExactlyOnZeroEmptyTheBar) {
  // 700 health and bites of 35: the twentieth bite leaves exactly nothing.
  bar->Init(700);
  ListenAll();
  // Nineteen bites take 665 and leave 35, exactly one more bite.
  for (int bite = 1; bite < 20; ++bite) ASSERT_FALSE(bar->DecrementSliderValue(35)) << "bite " << bite;
  EXPECT_EQ(empty, 0);
  EXPECT_TRUE(bar->DecrementSliderValue(35));
  EXPECT_EQ(bar->CurrentValue(), 0.0f);
  EXPECT_EQ(bar->fill(), 0.0f);
  EXPECT_EQ(empty, 1);
}

TEST_F(HxSliderTest, EventsWithoutListenersAreNotMarkedFired) {
  bar->Init(1);
  // 0.25 is already under 30 %, but nobody listens, so the flag stays clear and the next decrement
  // can still fire the event.
  bar->DecrementSliderValue(0.75f);
  EXPECT_FALSE(bar->hasCalledLessThan30Delegate);
  ListenAll();
  bar->DecrementSliderValue(0.01f);
  EXPECT_EQ(below30, 1) << "a listener added later still gets the first crossing";
}

TEST_F(HxSliderTest, HealingScalesWithTheFillAndNeverPassesTheMaximum) {
  bar->Init(200);
  bar->DecrementSliderValue(100);
  // The heal is multiplied by the fill: at 100 of 200 the fill is 0.5, so 100 adds 50. On a full
  // bar the same heal is cut off at 200.
  bar->IncrementCurrentHealth(100);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 150.0f);
  bar->Refill();
  bar->IncrementCurrentHealth(100);
  EXPECT_FLOAT_EQ(bar->CurrentValue(), 200.0f);
  EXPECT_FLOAT_EQ(bar->fill(), 1.0f);
}

TEST_F(HxSliderTest, ReArmsTheLowerWarningFirstOneFlagPerCall) {
  bar->Init(100);
  ListenAll();
  bar->DecrementSliderValue(71);  // 29: 30 % fires
  bar->DecrementSliderValue(10);  // 19: 20 % fires
  ASSERT_TRUE(bar->hasCalledLessThan20Delegate && bar->hasCalledLessThan30Delegate);
  // 25 is above the 20 % mark but below the 30 % one, so only the lower flag clears; 35 then
  // clears the other.
  bar->IncrementSliderValue(6);  // 25
  EXPECT_FALSE(bar->hasCalledLessThan20Delegate);
  EXPECT_TRUE(bar->hasCalledLessThan30Delegate);
  bar->IncrementSliderValue(10);  // 35
  EXPECT_FALSE(bar->hasCalledLessThan30Delegate);
}

}  // namespace
}  // namespace wk
