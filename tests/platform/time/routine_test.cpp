// Routines: waits on scaled and real time, frames and fixed steps; stopping rules.
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Its routines append to marks as they pass each point, so the tests can read off both the
// progress and the order of resumption.
class Runner : public Behaviour {
 public:
  std::vector<std::string> marks;
  // mark is taken by value because the coroutine outlives the call: a reference to the caller's
  // temporary would dangle after the first wait.
  Routine WaitThenMark(double s, std::string mark) {
    co_await Wait(s);
    marks.push_back(mark);
  }
  Routine RealtimeThenMark(double s) {
    co_await WaitRealtime(s);
    marks.push_back("real");
  }
  Routine FramesThenMark(int n) {
    for (int i = 0; i < n; ++i) co_await NextFrame();
    marks.push_back("frames");
  }
  // Has no end of its own, so it goes on ticking until something outside stops it.
  Routine Forever() {
    for (;;) {
      co_await NextFrame();
      marks.push_back("tick");
    }
  }
  Routine Inner() {
    marks.push_back("inner-start");
    co_await Wait(0.5);
    marks.push_back("inner-end");
  }
  Routine Outer() {
    marks.push_back("outer-start");
    // Starts Inner at once, in the same step, and resumes only after Inner has finished.
    co_await Inner();
    marks.push_back("outer-end");
  }
  Routine Immediate() {
    marks.push_back("ran");
    // Without a wait in the body, this co_return is what makes the function a coroutine.
    co_return;
  }
  Routine Throws() {
    // Waits first, so that the exception arises inside a frame and not inside StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
};

class RoutineTest : public test::EngineTest {
 protected:
  // The base class is constructed before this member, so engine can already be used here.
  Runner* r = engine.CreateGameObject("r")->AddComponent<Runner>();
  int Ticks() const { return static_cast<int>(std::count(r->marks.begin(), r->marks.end(), "tick")); }
};

TEST_F(RoutineTest, StartingRunsUpToTheFirstWait) {
  r->StartRoutine(r->Outer());
  EXPECT_EQ(r->marks, (std::vector<std::string>{"outer-start", "inner-start"}));
  // A started routine that has nothing left to wait for gets id 0, the same value as a refused
  // start.
  EXPECT_EQ(r->StartRoutine(r->Immediate()), 0u) << "finished at once";
  EXPECT_EQ(r->marks.back(), "ran");
}

TEST_F(RoutineTest, ScaledWaitEndsOnTime) {
  r->StartRoutine(r->WaitThenMark(0.25, "a"));
  // 0.25 s is 15 frames of 1/60 s, so after 14 frames the wait must still be pending.
  Frames(14);
  EXPECT_TRUE(r->marks.empty());
  Frames(1);
  EXPECT_EQ(r->marks, std::vector<std::string>{"a"});
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledButNotRealtimeWaits) {
  r->StartRoutine(r->WaitThenMark(0.5, "scaled"));
  r->StartRoutine(r->RealtimeThenMark(0.5));
  engine.time().timeScale = 0.0f;
  Seconds(1.0);
  EXPECT_EQ(r->marks, std::vector<std::string>{"real"});
  engine.time().timeScale = 1.0f;
  // The scaled wait made no progress during the frozen second, so it still needs its full 0.5 s.
  Seconds(0.5);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrameAndNeverInTheStartingFrame) {
  r->StartRoutine("tick", r->Forever());
  EXPECT_EQ(Ticks(), 0);
  Frames(3);
  EXPECT_EQ(Ticks(), 3);
  engine.time().timeScale = 0.0f;
  Frames(2);
  EXPECT_EQ(Ticks(), 5) << "frames still pass at time scale 0";
}

TEST_F(RoutineTest, NextFixedStepWaitsForAPhysicsStep) {
  struct Fixed : Behaviour {
    std::vector<uint64_t> steps;
    Routine Run() {
      for (int i = 0; i < 3; ++i) {
        co_await NextFixedStep();
        steps.push_back(engine().time().fixedStepCount);
      }
    }
  };
  auto* f = engine.CreateGameObject("f")->AddComponent<Fixed>();
  f->StartRoutine(f->Run());
  engine.time().timeScale = 0.0f;
  Frames(5);
  EXPECT_TRUE(f->steps.empty()) << "no fixed steps while time stands still";
  engine.time().timeScale = 1.0f;
  engine.Frame(0.06);  // three fixed steps in one frame
  // One entry per step shows that the routine resumes inside each fixed step. Resuming once per
  // frame would have left a single entry.
  EXPECT_EQ(f->steps, (std::vector<uint64_t>{1, 2, 3}));
}

TEST_F(RoutineTest, StopByNameStopsOnlyThatName) {
  r->StartRoutine("a", r->WaitThenMark(0.1, "a"));
  r->StartRoutine("b", r->WaitThenMark(0.1, "b"));
  EXPECT_TRUE(r->IsRoutineRunning("a"));
  r->StopRoutine("a");
  // The name is free as soon as StopRoutine returns, with no frame in between.
  EXPECT_FALSE(r->IsRoutineRunning("a"));
  Seconds(0.5);
  EXPECT_EQ(r->marks, std::vector<std::string>{"b"});
}

TEST_F(RoutineTest, StoppedOnDeactivateButNotOnDisable) {
  r->StartRoutine("tick", r->Forever());
  r->set_enabled(false);
  Frames(2);
  EXPECT_EQ(Ticks(), 2) << "disabling a behaviour leaves its routines running";
  r->gameObject().SetActive(false);
  Frames(2);
  EXPECT_EQ(Ticks(), 2);
  EXPECT_FALSE(r->IsRoutineRunning("tick"));
  r->gameObject().SetActive(true);
  Frames(2);
  EXPECT_EQ(Ticks(), 2) << "reactivation does not restart it";
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  r->gameObject().SetActive(false);
  EXPECT_EQ(r->StartRoutine(r->Forever()), 0u);
  // A refused start leaves nothing behind in the engine's list either.
  EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, StoppedOnDestroy) {
  r->StartRoutine("tick", r->Forever());
  engine.Destroy(&r->gameObject());
  // Destroy ends the routines at the call, before any frame runs. The frames after it make sure
  // nothing tries to resume on the destroyed object.
  EXPECT_EQ(engine.routines().size(), 0u);
  Frames(2);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  r->StartRoutine("outer", r->Outer());
  Seconds(0.4);
  // At 0.4 s the inner wait of 0.5 s is still running, so only the two start marks exist; the next
  // 0.2 s carry it past its end.
  EXPECT_EQ(r->marks.size(), 2u);
  Seconds(0.2);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"outer-start", "inner-start", "inner-end", "outer-end"}));
  EXPECT_FALSE(r->IsRoutineRunning("outer"));
}

TEST_F(RoutineTest, StoppingTheOuterAlsoEndsTheNested) {
  r->StartRoutine("outer", r->Outer());
  r->StopRoutine("outer");
  // Runs well past the inner wait of 0.5 s, so a nested routine left alive would have added
  // "inner-end".
  Seconds(1);
  EXPECT_EQ(r->marks, (std::vector<std::string>{"outer-start", "inner-start"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfAndStartItsSuccessorByTheSameName) {
  struct Blinker : Behaviour {
    int steps = 0;
    Routine Blink(int left) {
      co_await Wait(0.25);
      ++steps;
      StopRoutine("Blink");  // stopping itself while running ends it after this step
      // Must come after the stop: both routines share the name, so a stop placed later would match
      // the successor too.
      if (left > 1) StartRoutine("Blink", Blink(left - 1));
    }
  };
  auto* b = engine.CreateGameObject("b")->AddComponent<Blinker>();
  b->StartRoutine("Blink", b->Blink(4));
  // Four links of 0.25 s, with left going 4, 3, 2, 1, are over after about 1 s.
  Seconds(2);
  EXPECT_EQ(b->steps, 4);
  EXPECT_FALSE(b->IsRoutineRunning("Blink"));
}

TEST_F(RoutineTest, AnExceptionInARoutineReachesTheFrameLoop) {
  r->StartRoutine(r->Throws());
  EXPECT_THROW(Frames(1), std::runtime_error);
  // The routine that threw is removed, so the next frame does not meet it again.
  EXPECT_EQ(engine.routines().size(), 0u);
}

}  // namespace
}  // namespace wk
