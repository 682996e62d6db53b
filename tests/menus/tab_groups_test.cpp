// The menu's tab groups: pages follow their toggles, a map page carries the full-screen map, and
// the bottom bar's shared counter offers an ad every second update.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameflow/game_controller.h"
#include "menus/bottom_toggle_group.h"
#include "menus/page_toggle_group.h"
#include "menus/page_toggle_group_old.h"
#include "persistence/controller.h"
#include "platform/scene/engine.h"
#include "platform/services/host_bridge.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "support/bare_run.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Builds tab bars in a bare engine and flips their toggles to see which pages, map and ads follow.
// Build creates the toggles, pages and group in one go and then runs a frame, in which the group
// begins to listen and shows its first page. The typed suite puts the same expectations to three
// group classes; the plain cases cover what only some of them do. The bottom bar's update counter
// is static, so the fixture resets it before and after each case.
class TabGroupTest : public test::ProgressionTest {
 protected:
  Engine engine;
  std::vector<Toggle*> toggles;
  std::vector<GameObject*> pages;
  GameObject* fullMap = nullptr;
  std::shared_ptr<RunServices> run;  // none unless a test gives the groups one

  TabGroupTest() {
    BottomToggleGroup::sharedUpdateCount = 0;
    HostBridge::ClearCalls();
  }
  ~TabGroupTest() override { BottomToggleGroup::sharedUpdateCount = 0; }

  // A bar of `names.size()` toggles in one toggle group, the first on, and one page per name.
  template <typename Group>
  Group* Build(const std::vector<std::string>& names, bool withMap = false) {
    Group* group = nullptr;
    engine.Build([&] {
      if (withMap) fullMap = engine.CreateGameObject("FullMap");
      GameObject* bar = engine.CreateGameObject("Bar");
      auto* toggleGroup = bar->AddComponent<ToggleGroup>();
      for (size_t i = 0; i < names.size(); ++i) {
        Toggle* t = engine.CreateGameObject("Tab" + std::to_string(i), &bar->transform())->AddComponent<Toggle>();
        // Set silently and before joining the group, so the first tab is simply on at the start
        // and no change event counts as an update.
        if (i == 0) t->SetIsOnWithoutNotify(true);
        t->SetGroup(toggleGroup);
        toggles.push_back(t);
        pages.push_back(engine.CreateGameObject(names[i]));
      }
      group = bar->AddComponent<Group>();
      // Comes after the group component is added, so the bar already carries the component that
      // needs the services.
      HandRunServices(*bar, run);
      for (GameObject* p : pages) group->pages.emplace_back(p);
      // PageToggleGroup has no map field. The branch has to be decided at compile time, because a
      // plain if would not compile for that class.
      if constexpr (!std::is_same_v<Group, PageToggleGroup>) {
        if (withMap) group->miniFullMap = Ref<GameObject>(fullMap);
      }
    });
    engine.Frame(1.0 / 60.0);  // Start: listens and shows the first page
    return group;
  }
  std::vector<bool> Shown() const {
    std::vector<bool> out;
    // Reads each page's own flag, in the order the names were given, so the result can be compared
    // with a list of tabs.
    for (GameObject* p : pages) out.push_back(p->activeSelf());
    return out;
  }
  size_t AdCalls() const {
    size_t n = 0;
    // The comparison adds 1 for a match and 0 otherwise, so other host calls do not count.
    for (const std::string& c : HostBridge::calls()) n += c == "ShowAD";
    return n;
  }
};

// The base class depends on the type parameter's suite, so the cases below reach its members
// through this->, and Build needs the template keyword.
template <typename Group>
class EveryTabGroupTest : public TabGroupTest {};
using Groups = ::testing::Types<BottomToggleGroup, PageToggleGroupOld, PageToggleGroup>;
TYPED_TEST_SUITE(EveryTabGroupTest, Groups);

TYPED_TEST(EveryTabGroupTest, EachPageIsShownExactlyWhileItsToggleIsOn) {
  this->template Build<TypeParam>({"page_a", "page_b", "page_c"});
  EXPECT_EQ(this->Shown(), (std::vector<bool>{true, false, false})) << "at start";
  this->toggles[2]->SetIsOn(true);
  EXPECT_EQ(this->Shown(), (std::vector<bool>{false, false, true}));
  this->toggles[1]->SetIsOn(true);
  EXPECT_EQ(this->Shown(), (std::vector<bool>{false, true, false}));
}

TYPED_TEST(EveryTabGroupTest, AMapPageSetsTheMapFlagOfTheGameFlow) {
  GameController* gc = nullptr;
  // The controller gets a build of its own first, because Build hands over the run services and
  // they must exist by then.
  this->engine.Build([&] {
    gc = this->engine.CreateGameObject("GameController")->template AddComponent<GameController>();
    this->run = test::BareRun(*gc);
  });
  this->template Build<TypeParam>({"page_main", "page_map"}, /*withMap=*/true);
  // A group without a map of its own leaves the map object alone.
  const bool hasMap = !std::is_same_v<TypeParam, PageToggleGroup>;
  EXPECT_FALSE(gc->isShowingMap);
  // With a map of its own the group hides it, since the first page is not a map page. Without one
  // the object stays active, as it was created.
  EXPECT_EQ(this->fullMap->activeSelf(), !hasMap);
  this->toggles[1]->SetIsOn(true);
  EXPECT_TRUE(gc->isShowingMap);
  EXPECT_TRUE(this->fullMap->activeSelf());
  this->toggles[0]->SetIsOn(true);
  EXPECT_FALSE(gc->isShowingMap);
  EXPECT_EQ(this->fullMap->activeSelf(), !hasMap);
}

TEST_F(TabGroupTest, APageNamedMapCountsAsAMapPageToo) {
  // The other map case uses a name ending in _map; here the whole name is the word itself.
  Build<PageToggleGroupOld>({"page_main", "map"}, /*withMap=*/true);
  EXPECT_FALSE(fullMap->activeSelf()) << "hidden with its page at start";
  toggles[1]->SetIsOn(true);
  EXPECT_TRUE(fullMap->activeSelf());
}

TEST_F(TabGroupTest, FourUpdatesOfTheBottomBarOfferTwoAds) {
  Build<BottomToggleGroup>({"page_a", "page_b", "page_c"});
  EXPECT_EQ(AdCalls(), 0u) << "the update at start is the first";
  toggles[1]->SetIsOn(true);  // a tab switch turns one toggle off and one on: one update
  EXPECT_EQ(AdCalls(), 1u);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(AdCalls(), 1u);
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(AdCalls(), 2u);
  // The counter goes 1 at start, 2 at the first switch, where the ad is offered and it returns to
  // 0, then 1, then 2 again with the second ad. It therefore ends at 0.
  EXPECT_EQ(BottomToggleGroup::sharedUpdateCount, 0);
}

TEST_F(TabGroupTest, TheCounterIsSharedByEveryBottomBar) {
  Build<BottomToggleGroup>({"page_a", "page_b"});
  Build<BottomToggleGroup>({"page_c", "page_d"});
  EXPECT_EQ(AdCalls(), 1u) << "two bars starting are two updates of one counter";
  HostBridge::ClearCalls();
  Build<PageToggleGroup>({"page_e", "page_f"});
  // Build appends to the lists, so the last toggle belongs to the bar built last, the one under
  // test.
  toggles.back()->SetIsOn(true);
  EXPECT_EQ(AdCalls(), 0u) << "other tab groups do not count";
}

}  // namespace
}  // namespace wk
