// The frame loop calls FixedUpdate, Update and LateUpdate on the behaviours whose class has them,
// wherever the class declares them: public, protected, private, or in a class between it and
// Behaviour. What the class lacks it is not asked for (the physics world likewise hands contact
// and trigger callbacks only to classes that have them).
#include <string>
#include <vector>

#include "support/engine_fixture.h"

namespace wk {
namespace {

std::vector<std::string>* g_calls = nullptr;

class PrivateUpdate : public Behaviour {
 private:
  void Update() override { g_calls->push_back("private update"); }
};

class PublicLate : public Behaviour {
 public:
  void LateUpdate() override { g_calls->push_back("public late"); }
};

class ProtectedFixed : public Behaviour {
 protected:
  void FixedUpdate() override { g_calls->push_back("fixed"); }
};

class InheritsFixed : public ProtectedFixed {
 protected:
  void Start() override { g_calls->push_back("start"); }
};

class Plain : public Behaviour {};

class PrivateContacts : public Behaviour {
 private:
  void OnCollisionStay(const Collision&) override {}
  void OnTriggerExit(Collider&) override {}
};

class CallbackListsTest : public test::EngineTest {
 protected:
  std::vector<std::string> calls;
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
};

TEST_F(CallbackListsTest, EachClassGetsTheCallbacksItHasWhereverItDeclaresThem) {
  GameObject* go = engine.CreateGameObject("go");
  go->AddComponent<PrivateUpdate>();
  go->AddComponent<PublicLate>();
  go->AddComponent<InheritsFixed>();
  go->AddComponent<Plain>();
  engine.Frame(0.02);  // one fixed step
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "fixed", "private update", "public late"}));

  EXPECT_EQ(Behaviour::CallbacksOf<Plain>(), 0);
  EXPECT_EQ(Behaviour::CallbacksOf<PrivateUpdate>(), Behaviour::kUpdateCallback);
  EXPECT_EQ(Behaviour::CallbacksOf<InheritsFixed>(), Behaviour::kFixedUpdateCallback);
  EXPECT_EQ(Behaviour::CallbacksOf<PrivateContacts>(), Behaviour::kTriggerCallbacks | Behaviour::kCollisionCallbacks)
      << "contact callbacks the physics world would otherwise leave out";
}

TEST_F(CallbackListsTest, ABehaviourAddedDuringUpdateIsFirstUpdatedNextFrame) {
  class Spawner : public Behaviour {
   protected:
    void Update() override {
      g_calls->push_back("spawner");
      if (!spawned_) gameObject().AddComponent<PrivateUpdate>();
      spawned_ = true;
    }

   private:
    bool spawned_ = false;
  };
  engine.CreateGameObject("go")->AddComponent<Spawner>();
  engine.Frame(0.01);
  EXPECT_EQ(calls, std::vector<std::string>{"spawner"});
  engine.Frame(0.01);
  EXPECT_EQ(calls, (std::vector<std::string>{"spawner", "spawner", "private update"}));
}

}  // namespace
}  // namespace wk
