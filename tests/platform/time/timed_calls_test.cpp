// Timed calls by name: scheduling, cancelling, activity and time scale.
#include "support/engine_fixture.h"

namespace wk {
namespace {

class Timer : public Behaviour {
 public:
  int pings = 0;
  int pongs = 0;
  // Engine time at each Ping, from which the rhythm test works out how late each call was.
  std::vector<double> pingTimes;
  void Ping() {
    ++pings;
    pingTimes.push_back(engine().time().time);
  }
  void Pong() { ++pongs; }
  void CancelSelf() {
    ++pongs;
    CancelInvoke("CancelSelf");
  }
  // Maps the names used by Invoke and CallOperation to member functions. The table is returned by
  // reference, so it is a static local, built on first use and shared by all Timer objects.
  const OperationTable& Operations() const override {
    static const OperationTable table = OperationTable::Of<Timer>(
        {{"Ping", &Timer::Ping}, {"Pong", &Timer::Pong}, {"CancelSelf", &Timer::CancelSelf}});
    return table;
  }
};

class TimedCallsTest : public test::EngineTest {
 protected:
  Timer* timer = engine.CreateGameObject("t")->AddComponent<Timer>();
};

TEST_F(TimedCallsTest, OneShotFiresOnceAtItsTime) {
  timer->Invoke("Ping", 0.5f);
  EXPECT_TRUE(timer->IsInvoking("Ping"));
  // 0.49 s and then 0.02 s more bracket the due time of 0.5 s without landing on it.
  Seconds(0.49);
  EXPECT_EQ(timer->pings, 0);
  Seconds(0.02);
  EXPECT_EQ(timer->pings, 1);
  EXPECT_FALSE(timer->IsInvoking("Ping"));
  Seconds(2);
  EXPECT_EQ(timer->pings, 1);
}

TEST_F(TimedCallsTest, ExactMultipleOfTheFrameFiresOnThatFrame) {
  timer->Invoke("Ping", 0.25f);  // 15 frames of 1/60 s
  Frames(14);
  // Summed steps of 1/60 s may end a hair off 0.25, yet the call must come on frame 15, neither
  // one early nor one late.
  EXPECT_EQ(timer->pings, 0);
  Frames(1);
  EXPECT_EQ(timer->pings, 1);
}

// Frames of 1/60 s land on every due time; frames of 0.03 s do not divide the period, and a
// repeat scheduled from the late frame (instead of from its due time) would drift behind.
class RepeatingRhythmTest : public TimedCallsTest, public ::testing::WithParamInterface<double> {};

TEST_P(RepeatingRhythmTest, RepeatingKeepsItsRhythmWithoutDrift) {
  const double frame = GetParam();
  timer->InvokeRepeating("Ping", 1.0f, 0.5f);
  while (engine.time().time < 10.0 - 1e-9) engine.Frame(frame);
  // From 1.0 to 10.0 in steps of 0.5 there are 9 / 0.5 + 1 = 19 calls, the last due exactly at the
  // end.
  ASSERT_EQ(timer->pings, 19);  // 1.0, 1.5, ... 10.0
  for (size_t i = 0; i < timer->pingTimes.size(); ++i) {
    const double due = 1.0 + 0.5 * static_cast<double>(i);
    EXPECT_GE(timer->pingTimes[i], due - 1e-6) << "call " << i;
    // With frames of 0.03 s the call due at 1.0 runs at 1.02. Counting on from there would make
    // the next one due at 1.52 instead of 1.5, and the lateness would add up until this bound
    // breaks.
    EXPECT_LT(timer->pingTimes[i], due + frame) << "call " << i << " within a frame of its time";
  }
}

INSTANTIATE_TEST_SUITE_P(FrameSteps, RepeatingRhythmTest, ::testing::Values(1.0 / 60.0, 0.03));

TEST_F(TimedCallsTest, CancelByNameLeavesOtherNames) {
  timer->Invoke("Ping", 0.1f);
  timer->Invoke("Ping", 0.2f);
  timer->Invoke("Pong", 0.1f);
  // Removes both pending Pings, while the Pong due at the same 0.1 s stays.
  timer->CancelInvoke("Ping");
  Seconds(1);
  EXPECT_EQ(timer->pings, 0);
  EXPECT_EQ(timer->pongs, 1);
}

TEST_F(TimedCallsTest, CancelAllAndIsInvoking) {
  timer->Invoke("Ping", 0.1f);
  timer->InvokeRepeating("Pong", 0.1f, 0.1f);
  EXPECT_TRUE(timer->IsInvoking());
  timer->CancelInvoke();
  EXPECT_FALSE(timer->IsInvoking());
  Seconds(1);
  EXPECT_EQ(timer->pings + timer->pongs, 0);
}

TEST_F(TimedCallsTest, KeepFiringWhileTheObjectIsInactiveOrDisabled) {
  timer->InvokeRepeating("Ping", 0.1f, 0.1f);
  timer->gameObject().SetActive(false);
  // Ends midway between the fifth call at 0.5 s and the sixth at 0.6 s, so rounding cannot change
  // the count. The next 0.5 s end at 1.05 s for the same reason.
  Seconds(0.55);
  EXPECT_EQ(timer->pings, 5);
  timer->gameObject().SetActive(true);
  timer->set_enabled(false);
  Seconds(0.5);
  EXPECT_EQ(timer->pings, 10);
}

TEST_F(TimedCallsTest, CancelledWhenTheOwnerIsDestroyed) {
  timer->Invoke("Ping", 0.1f);
  engine.Destroy(&timer->gameObject());
  // Asked before any frame has run after Destroy. From here on the test looks only at the engine's
  // list and no longer uses the timer pointer.
  EXPECT_FALSE(timer->IsInvoking("Ping"));
  Seconds(1);
  EXPECT_EQ(engine.timedCalls().size(), 0u);
}

TEST_F(TimedCallsTest, FrozenAtTimeScaleZero) {
  timer->Invoke("Ping", 0.5f);
  engine.time().timeScale = 0.0f;
  Seconds(5);
  EXPECT_EQ(timer->pings, 0);
  engine.time().timeScale = 1.0f;
  // No time counted while frozen, so the full delay of 0.5 s is still to pass.
  Seconds(0.5);
  EXPECT_EQ(timer->pings, 1);
}

TEST_F(TimedCallsTest, ACallMayCancelItselfWhileRunning) {
  timer->InvokeRepeating("CancelSelf", 0.1f, 0.1f);
  Seconds(1);
  // The first call, at 0.1 s, cancels the repeat from within, so the other due times in this
  // second bring nothing.
  EXPECT_EQ(timer->pongs, 1);
}

TEST_F(TimedCallsTest, ZeroDelayRunsInALaterFrameNotInTheSchedulingOne) {
  // Schedules itself again with no delay on each run. If a call added during a frame could run in
  // that same frame, the frame would never end.
  struct Chain : Behaviour {
    int runs = 0;
    void Again() {
      ++runs;
      Invoke("Again", 0.0f);
    }
    const OperationTable& Operations() const override {
      static const OperationTable t = OperationTable::Of<Chain>({{"Again", &Chain::Again}});
      return t;
    }
  };
  auto* c = engine.CreateGameObject("c")->AddComponent<Chain>();
  c->Invoke("Again", 0.0f);
  Frames(3);
  EXPECT_EQ(c->runs, 3) << "once per frame, never a loop inside one frame";
}

TEST_F(TimedCallsTest, UnknownOperationIsAProgrammingError) {
  // The name is looked up when the call is scheduled, so a misspelling shows at once and not when
  // the delay is over.
  EXPECT_THROW(timer->Invoke("NoSuchOperation", 1.0f), std::logic_error);
  // A repeat with period 0 would never move its due time forward, so it is refused.
  EXPECT_THROW(timer->InvokeRepeating("Ping", 1.0f, 0.0f), std::invalid_argument);
}

TEST_F(TimedCallsTest, OperationsCanBeCalledByNameAndDerivedTablesExtendTheirBase) {
  struct Derived : Timer {
    int extra = 0;
    void Extra() { ++extra; }
    void PingTwice() { pings += 2; }
    const OperationTable& Operations() const override {
      // Takes Timer's table as its base: "Pong" is found there, while "Ping" is in both and
      // resolves to PingTwice, adding 2 instead of 1.
      static const OperationTable t =
          OperationTable::Of<Derived>({{"Extra", &Derived::Extra}, {"Ping", &Derived::PingTwice}}, &Timer::Operations());
      return t;
    }
  };
  auto* d = engine.CreateGameObject("d")->AddComponent<Derived>();
  EXPECT_TRUE(d->CallOperation("Extra"));
  EXPECT_TRUE(d->CallOperation("Pong"));
  EXPECT_TRUE(d->CallOperation("Ping"));
  // An unknown name gives false here, where Invoke throws.
  EXPECT_FALSE(d->CallOperation("Missing"));
  EXPECT_EQ(d->extra, 1);
  EXPECT_EQ(d->pongs, 1);
  EXPECT_EQ(d->pings, 2) << "the derived entry wins";
  // SendMessage on the object reaches the same named operation as CallOperation on the component.
  d->gameObject().SendMessage("Extra");
  EXPECT_EQ(d->extra, 2);
}

}  // namespace
}  // namespace wk
