// The run services: the wiring check that stops a miswired scene, the mode choice, and handing
// the services to what is built or instantiated later.
#include "common/run_services.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "common/run_mode.h"
#include "gameflow/game_controller.h"
#include "modes/offline_run_mode.h"
#include "platform/scene/template.h"
#include "support/gameplay_fixture.h"

namespace wk {
namespace {

// Checks the bundle of services that the objects of a run share: a missing service is reported by
// name, a mode can be chosen only if the scene offers it, and an object instantiated into the run
// holds the bundle before it awakes. The fixture supplies a fully wired run. The wiring test
// breaks copies of it, while the mode test changes the fixture's own.
class RunServicesTest : public test::GamePlayFixture {};

TEST_F(RunServicesTest, TheWiringCheckNamesTheFirstMissingService) {
#ifdef NDEBUG
  GTEST_SKIP() << "the check runs in debug builds";
#else
  EXPECT_NO_THROW(run->CheckWiring()) << "the fixture is wired as the gameplay scene is";
  struct Case {
    const char* missing;
    std::function<void(RunServices&)> unwire;
  };
  // Each entry pairs a way to remove one service with the text the error must contain. The battles
  // entry erases index 1, so it depends on the order of the modes list.
  const Case cases[] = {
      {"game flow controller", [](RunServices& r) { r.game.Reset(); }},
      {"HUD facade", [](RunServices& r) { r.hud.Reset(); }},
      {"sound manager", [](RunServices& r) { r.sounds.Reset(); }},
      {"spell charges", [](RunServices& r) { r.spellCharges.reset(); }},
      {"battles mode", [](RunServices& r) { r.modes.erase(r.modes.begin() + 1); }},
      {"chosen mode", [](RunServices& r) { r.mode.Reset(); }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case means that exactly one service is missing, so the first one
    // reported has to be that one.
    RunServices copy = *run;
    c.unwire(copy);
    // Caught by hand because the message has to be searched; EXPECT_THROW would confirm only the
    // type.
    try {
      copy.CheckWiring();
      ADD_FAILURE() << c.missing << " was not noticed";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(CheckRunServices(nullptr), std::logic_error);
#endif
}

TEST_F(RunServicesTest, ChoosingAModeTheSceneDoesNotOfferKeepsTheChoice) {
  ASSERT_EQ(run->mode->Kind(), RunModeKind::kOffline) << "offline until the menu says otherwise";
  EXPECT_TRUE(run->ChooseMode(RunModeKind::kOnline));
  EXPECT_TRUE(run->IsOnline());
  EXPECT_FALSE(run->FillsOpenWorld());
  // This takes away the online mode because it is the last in the list; a mode added after it
  // would be removed instead.
  run->modes.pop_back();  // a scene without rooms
  EXPECT_FALSE(run->ChooseMode(RunModeKind::kOnline));
  EXPECT_TRUE(run->ChooseMode(RunModeKind::kOffline));
  // Asked again with offline chosen, so that the checks below show a refused choice leaves the
  // current mode standing.
  EXPECT_FALSE(run->ChooseMode(RunModeKind::kOnline));
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kOffline);
  EXPECT_TRUE(run->FillsOpenWorld());
}

// Records whether it held the run's services when it awoke.
class AwakeProbe : public RunBehaviour {
 public:
  // Recorded as a flag because run itself, read after instantiation, cannot show whether it was
  // set before Awake or after it.
  bool hadRunAtAwake = false;

 protected:
  void Awake() override { hadRunAtAwake = run != nullptr; }
};

TEST_F(RunServicesTest, AnInstantiatedObjectHoldsTheServicesBeforeAnyOfItsPartsAwakes) {
  Template t;
  t.name = "Probe";
  t.build = [](GameObject& root) {
    root.AddComponent<AwakeProbe>();
    GameObject* child = GameObject::Create("Part", &root.transform());
    child->AddComponent<AwakeProbe>();
    // The part is switched off, hence the true passed to the search below: the services must reach
    // inactive parts too.
    child->SetActive(false);
  };
  GameObject* go = InstantiateInRun(run, t, Vector3::zero(), Quaternion::identity());
  ASSERT_NE(go, nullptr);
  for (AwakeProbe* p : go->GetComponentsInChildren<AwakeProbe>(true)) EXPECT_EQ(p->run, run);
  EXPECT_TRUE(go->GetComponent<AwakeProbe>()->hadRunAtAwake);
}

}  // namespace
}  // namespace wk
