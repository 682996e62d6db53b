// The lifecycle contract every component relies on.
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace wk {
namespace {

// Follows a recording behaviour from creation to destruction and checks which callbacks it gets,
// how often and in what order. Each callback adds its id and name to a log reached through this
// global pointer, which the fixture sets for the length of a test. Tests change an object, run
// frames and compare the log, mostly emptying it between steps. Awake and OnEnable come at once on
// creation outside a build batch, while Start and the final destruction wait for a frame.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Behaviour {
 public:
  std::string id = "r";
  int setBeforeStart = 0;
  // The value -1 means the callback has not run yet, which differs from 0, the default it would
  // read from setBeforeStart.
  int seenInAwake = -1;
  int seenInStart = -1;

 protected:
  void Awake() override {
    seenInAwake = setBeforeStart;
    Log("Awake");
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    seenInStart = setBeforeStart;
    Log("Start");
  }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    // The pointer is null once TearDown has run, so a callback arriving after that point writes
    // nothing.
    if (g_log) g_log->push_back(id + ":" + what);
  }
};

class LifecycleTest : public test::EngineTest {
 protected:
  std::vector<std::string> log;
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  // Empties the log as it returns it, so the next comparison sees only newer entries.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
};

TEST_F(LifecycleTest, FullOrderFromCreationToDestruction) {
  GameObject* go = engine.CreateGameObject("a");
  go->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  engine.Frame(0.02);  // exactly one fixed step
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
  engine.Destroy(go);
  EXPECT_TRUE(log.empty()) << "destroy is deferred";
  // A frame of no length is enough to carry out the pending destruction, and a destroyed behaviour
  // gets no further update in it.
  engine.Frame(0.0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, StartNeverRunsInsideTheCreatingCodeAndSeesFieldsSetAfterCreation) {
  GameObject* go = engine.CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>();
  // Awake has already run inside AddComponent and saw 0; Start has not, so it sees this 7.
  r->setBeforeStart = 7;
  EXPECT_EQ(r->seenInStart, -1);
  Frames(1);
  EXPECT_EQ(r->seenInStart, 7);
  EXPECT_EQ(Count("r:Start"), 1);
  Frames(3);
  EXPECT_EQ(Count("r:Start"), 1) << "Start runs once";
}

TEST_F(LifecycleTest, BuildBatchDelaysAwakeUntilEveryFieldIsSet) {
  Recorder* r = nullptr;
  // Inside the batch Awake is held back until the function returns, so it reads 3, where outside a
  // batch it would have read 0.
  engine.Build([&] {
    r = engine.CreateGameObject("a")->AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    r->setBeforeStart = 3;
  });
  EXPECT_EQ(r->seenInAwake, 3);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButStartsOnlyOnceEnabled) {
  GameObject* go = engine.CreateGameObject("a");
  Recorder* r = nullptr;
  engine.Build([&] {
    r = go->AddComponent<Recorder>();
    // Switched off before the batch ends, so OnEnable is left out while Awake still comes.
    r->set_enabled(false);
  });
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake"}));
  Frames(3);
  EXPECT_TRUE(log.empty());
  r->set_enabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnEnable"}));
  // No time passes, so there is no fixed step and FixedUpdate is absent from the list.
  engine.Frame(0.0);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
  GameObject* parent = engine.CreateGameObject("parent");
  // The child's own flag stays on; the inactive parent alone holds back its Awake.
  parent->SetActive(false);
  GameObject* child = engine.CreateGameObject("child", &parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_FALSE(child->activeInHierarchy());
  Frames(2);
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  // Only OnDisable is logged. Awake belongs to the first activation, and the object is not being
  // destroyed.
  parent->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"r:OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DestroyStopsCallbacksAtOnceAndIsSafeToRepeat) {
  GameObject* go = engine.CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>();
  Ref<Recorder> ref(r);
  Frames(1);
  Take();
  engine.Destroy(go);
  // The second call must have no effect: OnDestroy is counted once below.
  engine.Destroy(go);
  EXPECT_TRUE(ref) << "the object stays until the end of the frame";
  EXPECT_TRUE(go->IsDestroying());
  engine.Frame(test::kFrame);
  // A whole frame has run since Destroy, and the log was emptied before it, so even a single
  // update after the call would be counted.
  EXPECT_EQ(Count("r:Update"), 0);
  EXPECT_EQ(Count("r:OnDestroy"), 1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(engine.Find("a"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildren) {
  GameObject* parent = engine.CreateGameObject("parent");
  GameObject* child = engine.CreateGameObject("child", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  r->id = "child";
  Ref<GameObject> childRef(child);
  engine.Destroy(parent);
  engine.Frame(0.0);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Count("child:OnDestroy"), 1);
}

TEST_F(LifecycleTest, DestroyingOnlyAComponentKeepsTheObject) {
  GameObject* go = engine.CreateGameObject("a");
  auto* r = go->AddComponent<Recorder>();
  engine.Destroy(r);
  // The lookup leaves the component out at once, though it is removed from the object's list only
  // when the frame runs.
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
  engine.Frame(0.0);
  EXPECT_EQ(Count("r:OnDestroy"), 1);
  EXPECT_EQ(engine.Find("a"), go);
  EXPECT_TRUE(go->components().empty());
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
  GameObject* go = engine.CreateGameObject("a");
  Ref<GameObject> ref(go);
  engine.Destroy(go, 0.5f);
  Seconds(0.4);
  EXPECT_TRUE(ref);
  engine.time().timeScale = 0.0f;
  Seconds(2.0);
  EXPECT_TRUE(ref) << "frozen while time stands still";
  engine.time().timeScale = 1.0f;
  // The scaled clock stood at 0.4 through the two frozen seconds, and 0.2 more passes the delay of
  // 0.5.
  Seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyAfterRealtimeRunsAtTimeScaleZeroToo) {
  GameObject* go = engine.CreateGameObject("a");
  Ref<GameObject> ref(go);
  engine.time().timeScale = 0.0f;
  // The scale is zero throughout, so only real time can bring this about: 0.4 seconds is too
  // early, 0.4 + 0.2 is past 0.5.
  engine.DestroyAfterRealtime(go, 0.5f);
  Seconds(0.4);
  EXPECT_TRUE(ref);
  Seconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateStartBeforeTheirFirstUpdate) {
  struct Spawner : Behaviour {
    Recorder* spawned = nullptr;
    void Update() override {
      // Spawns once only; the pointer doubles as the flag.
      if (!spawned) {
        spawned = gameObject().AddComponent<Recorder>();
        spawned->id = "late";
      }
    }
  };
  auto* s = engine.CreateGameObject("a")->AddComponent<Spawner>();
  Frames(1);
  ASSERT_NE(s->spawned, nullptr);
  // The first frame creates the recorder in the middle of the update phase; the second makes sure
  // it has had a full frame of its own.
  Frames(1);
  auto first = std::find(log.begin(), log.end(), "late:Start");
  auto update = std::find(log.begin(), log.end(), "late:Update");
  ASSERT_NE(first, log.end());
  EXPECT_LT(first - log.begin(), update - log.begin());
  EXPECT_EQ(Count("late:Start"), 1);
}

TEST_F(LifecycleTest, RefReadsEmptyAfterTheTargetIsGone) {
  Ref<GameObject> empty;
  EXPECT_FALSE(empty);
  GameObject* go = engine.CreateGameObject("a");
  Ref<GameObject> a(go), b(go);
  EXPECT_TRUE(a == b);
  // Both references read empty later without being told, as each one checks whether its target
  // still exists.
  engine.Destroy(go);
  engine.Frame(0.0);
  EXPECT_FALSE(a);
  EXPECT_EQ(b.get(), nullptr);
}

TEST_F(LifecycleTest, FindSkipsInactiveAndDestroyedObjects) {
  GameObject* a = engine.CreateGameObject("x");
  a->set_tag("Player");
  EXPECT_EQ(engine.Find("x"), a);
  EXPECT_EQ(engine.FindWithTag("Player"), a);
  a->SetActive(false);
  EXPECT_EQ(engine.Find("x"), nullptr);
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
  a->SetActive(true);
  engine.Destroy(a);
  // No frame has run since Destroy, so the search must skip objects that are only marked for
  // destruction.
  EXPECT_EQ(engine.Find("x"), nullptr);
}

TEST_F(LifecycleTest, GetComponentInChildrenHonoursInactiveFlag) {
  GameObject* root = engine.CreateGameObject("root");
  GameObject* child = engine.CreateGameObject("model", &root->transform());
  auto* r = child->AddComponent<Recorder>();
  child->SetActive(false);
  // The plain search passes over inactive objects; the argument true includes them.
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(root->transform().Find("model"), &child->transform());
  // The search upward starts at the object itself, so it finds the child's own component, even
  // while the child is inactive.
  EXPECT_EQ(child->GetComponentInParent<Recorder>(), r);
}

}  // namespace
}  // namespace wk
