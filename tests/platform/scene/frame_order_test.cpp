// The order of one frame, fixed steps and time scale.
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Lets behaviours and an engine system write one word per phase to a log, then compares the order
// or counts the words. The callbacks write through this global pointer without checking it, so
// frames may run only while the fixture has it set, between SetUp and TearDown. The tests vary
// frame length and time scale to separate what follows scaled time from what runs on each frame.
std::vector<std::string>* g_log = nullptr;

class Phases : public Behaviour {
 public:
  void Mark() { g_log->push_back("timed"); }
  // Waits before it writes, so starting the routine adds nothing to the log by itself.
  Routine Resume() {
    for (;;) {
      co_await NextFrame();
      g_log->push_back("routine");
    }
  }
  const OperationTable& Operations() const override {
    // Gives Invoke the link from the name \"Mark\" to the method.
    static const OperationTable t = OperationTable::Of<Phases>({{"Mark", &Phases::Mark}});
    return t;
  }

 protected:
  void FixedUpdate() override { g_log->push_back("fixed"); }
  void Update() override { g_log->push_back("update"); }
  void LateUpdate() override { g_log->push_back("late"); }
};

struct PhysicsProbe : EngineSystem {
  void OnFixedStep(float) override { g_log->push_back("physics"); }
  void OnLateFrame() override { g_log->push_back("systems-late"); }
};

class FrameOrderTest : public test::EngineTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
};

TEST_F(FrameOrderTest, FixedThenTimedThenUpdateThenRoutinesThenLate) {
  engine.AddSystem<PhysicsProbe>();
  auto* p = engine.CreateGameObject("p")->AddComponent<Phases>();
  p->StartRoutine(p->Resume());
  // A frame of no length runs Start without a fixed step. Clearing the log afterwards leaves a
  // single ordinary frame to compare.
  engine.Frame(0.0);  // starts everything
  log.clear();
  p->Invoke("Mark", 0.0f);
  engine.Frame(0.02);
  EXPECT_EQ(log, (std::vector<std::string>{"fixed", "physics", "timed", "update", "routine", "late", "systems-late"}));
}

TEST_F(FrameOrderTest, FiftyFixedStepsPerSecondAtSixtyFrames) {
  engine.CreateGameObject("p")->AddComponent<Phases>();
  Seconds(1.0);
  // One second holds 1 / 0.02 = 50 fixed steps but 60 frames, so some frames run no fixed step.
  EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 50);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 60);
  EXPECT_EQ(engine.time().fixedStepCount, 50u);
}

TEST_F(FrameOrderTest, TimeScaleZeroStopsFixedStepsAndScaledTimeButNotUpdate) {
  engine.CreateGameObject("p")->AddComponent<Phases>();
  Seconds(1.0);
  log.clear();
  const double before = engine.time().time;
  engine.time().timeScale = 0.0f;
  Seconds(1.0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "update"), 60);
  // An exact comparison is right here: adding zero must leave the clock unchanged to the last bit.
  EXPECT_EQ(engine.time().time, before);
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  // One second at normal speed plus one at scale zero: real time runs on.
  EXPECT_NEAR(engine.time().realtime, 2.0, 1e-9);
}

TEST_F(FrameOrderTest, HalfTimeScaleHalvesScaledTimeAndFixedSteps) {
  engine.CreateGameObject("p")->AddComponent<Phases>();
  engine.time().timeScale = 0.5f;
  Seconds(2.0);
  // Two real seconds at half speed make one scaled second, thus 50 fixed steps again.
  EXPECT_NEAR(engine.time().time, 1.0, 1e-9);
  EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 50);
}

TEST_F(FrameOrderTest, DeltaTimeDuringFixedStepIsTheFixedStep) {
  struct Probe : Behaviour {
    float fixedDelta = 0, frameDelta = 0;
    void FixedUpdate() override { fixedDelta = Time::deltaTime(); }
    void Update() override { frameDelta = Time::deltaTime(); }
  };
  auto* p = engine.CreateGameObject("p")->AddComponent<Probe>();
  // Three frames last 0.05 seconds, enough for fixed steps of 0.02; one frame of 1 / 60 would be
  // too short.
  Frames(3);
  EXPECT_FLOAT_EQ(p->fixedDelta, 0.02f);
  EXPECT_FLOAT_EQ(p->frameDelta, 1.0f / 60.0f);
}

}  // namespace
}  // namespace wk
