// What a battle level says and where its enemies fall: the starting message, the countdown's
// text and the drop points of a wave.
#include <gtest/gtest.h>

#include <set>

#include "modes/battles_controller.h"
#include "platform/scene/resource_registry.h"

namespace wk {
namespace {

// Checks the parts of a battle level that need no running scene: the starting message, the
// countdown text and the drop points. Level wraps plain lists of enemies into a wave group,
// CollectEnemies merges these by kind with the help of registered templates, and StartingMessage
// turns the sums into text. The drop points are tested over all pairs of possible distances
// instead of a random draw.
WaveGroup Level(std::vector<std::vector<EnemyData>> waves) {
  WaveGroup g;
  for (auto& w : waves) g.waves.push_back(WaveData{std::move(w)});
  return g;
}

// Registers the few templates the levels refer to. Test/Nobody is left out on purpose, so that a
// level can name a template that does not exist.
class StartingMessageTest : public ::testing::Test {
 protected:
  StartingMessageTest() {
    for (const char* name : {"Wolf", "Spider", "Walrus", "BossSpider", "GiantSuperWolf", "Bees"}) {
      resources.RegisterTemplate(std::string("Test/") + name, Template{name, {}, {}, nullptr});
    }
  }
  std::string Message(const WaveGroup& level) const {
    return BattlesController::StartingMessage(BattlesController::CollectEnemies(level, resources));
  }
  ResourceRegistry resources;
};

TEST_F(StartingMessageTest, CountsEachKindOverAllWavesInOrderOfFirstAppearance) {
  // In the first case 3 wolves and 2 more add up to 5 and come before the 1 spider, since a wolf
  // appeared first. The displayed word is the same for each kind, so only the counts, their order
  // and the endings tell the kinds apart.
  struct Case {
    const char* what;
    WaveGroup level;
    const char* message;
  } cases[] = {
      {"five wolves and one spider", Level({{{"Test/Wolf", 3}}, {{"Test/Spider", 1}, {"Test/Wolf", 2}}}),
       "杀死\n5 敌方氏族s\n1 敌方氏族"},
      {"names ending in s take es, a single one nothing",
       Level({{{"Test/Walrus", 2}, {"Test/Bees", 1}}, {{"Test/Bees", 3}}}), "杀死\n2 敌方氏族es\n4 敌方氏族es"},
      {"a lone walrus", Level({{{"Test/Walrus", 1}}}), "杀死\n1 敌方氏族"},
      {"bosses, giants and supers count with their kind",
       Level({{{"Test/Spider", 1}}, {{"Test/BossSpider", 1}, {"Test/GiantSuperWolf", 2}}}),
       "杀死\n2 敌方氏族s\n2 敌方氏族s"},
      {"missing templates and empty entries count for nothing",
       Level({{{"Test/Nobody", 4}, {"Test/Wolf", 0}, {"Test/Spider", 2}}}), "杀死\n2 敌方氏族s"},
  };
  for (const Case& c : cases) EXPECT_EQ(Message(c.level), c.message) << c.what;
}

TEST_F(StartingMessageTest, GroupsCarryTheCleanedNamesAndTheirSums) {
  auto groups = BattlesController::CollectEnemies(
      Level({{{"Test/GiantSuperWolf", 2}}, {{"Test/BossSpider", 1}, {"Test/Wolf", 1}}}), resources);
  // The entries are read by index below, so the test must stop here if the number is wrong.
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "Wolf");
  // The 2 giant super wolves and the 1 plain wolf share the name Wolf once the prefixes are
  // removed, which makes 3.
  EXPECT_EQ(groups[0].Count, 3);
  EXPECT_EQ(groups[1].name, "Spider");
  EXPECT_EQ(groups[1].Count, 1);
}

TEST(CountdownTextTest, MinutesAndSecondsInTwoDigitsEach) {
  const std::pair<int, const char*> cases[] = {{150, "02:30"}, {149, "02:29"}, {61, "01:01"}, {60, "01:00"},
                                               {59, "00:59"},  {9, "00:09"},   {0, "00:00"},  {-4, "00:00"}};
  // 150 seconds are 2 minutes and 30 seconds. A negative rest is shown as zero, not with a minus
  // sign.
  for (auto [seconds, text] : cases) EXPECT_EQ(BattlesController::CountdownText(seconds), text) << seconds;
}

// A wave of more than six drops goes round the six directions again; whatever distances are
// drawn (15 to 24), a later round lands further out than an earlier one on the same direction.
TEST(DropPointTest, PastTheSixDirectionsTheDropsGoRoundAgainFurtherOut) {
  const auto directions = BattlesController::DropDirections();
  const int lo = BattlesController::kDistanceMin + BattlesController::kDistanceAdd;
  const int hi = BattlesController::kDistanceMax + BattlesController::kDistanceAdd;
  // Twelve starting indexes compare the first round with the second and the second with the third.
  for (int i = 0; i < 12; ++i) {
    for (int near = lo; near <= hi; ++near) {
      for (int far = lo; far <= hi; ++far) {
        const Vector3 a = BattlesController::DropPoint(directions, i, near);
        const Vector3 b = BattlesController::DropPoint(directions, i + 6, far);
        // The hardest pair is the longest draw in the earlier round against the shortest in the
        // later one; even there half a unit must remain between them.
        EXPECT_GT(b.magnitude(), a.magnitude() + 0.5f)
            << "drop " << i << " at " << near << ", " << i + 6 << " at " << far;
        // Dividing x by z removes the distance and leaves only the direction, so equal quotients
        // mean the drops lie on one line from the origin.
        EXPECT_NEAR(b.x / b.z, a.x / a.z, 1e-5f) << "the same direction";
      }
    }
  }
}

}  // namespace
}  // namespace wk
