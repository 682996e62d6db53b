// The built-in bot plays the survival loop end to end on the default world.
#include <gtest/gtest.h>

#include "game_session.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"

namespace wk::app {
namespace {

TEST(AutopilotTest, HuntsEatsAndOutlivesWhatHungerAloneAllows) {
  test::ResetProgressionRunTimeState();
  test::ScopedTempDir dir;
  Options o;
  o.headless = true;
  o.autopilot = true;
  o.seed = 1;
  o.dataDir = dir.path().string();
  GameSession session(o);
  session.Boot();
  // 600 seconds of game time. The report is read only after the run, so a failed check below
  // prints how it ended.
  session.RunHeadless(600.0);
  std::string report = session.Report().str();
  ASSERT_NE(session.autopilot(), nullptr);
  const Autopilot& bot = *session.autopilot();
  // The counts are lower bounds, not exact figures, so a change in the bot's route or tactics does
  // not break the test as long as it still kills, eats, swims and jumps.
  EXPECT_EQ(bot.causeOfDeath(), "") << report;
  EXPECT_GE(bot.kills(), 1) << report;
  EXPECT_GE(bot.meals(), 1) << "a body eaten, hunger refilled: " << report;
  EXPECT_GT(bot.secondsSwimming(), 0.0) << report;
  EXPECT_GE(bot.jumps(), 1) << report;
  test::ResetProgressionRunTimeState();
}

}  // namespace
}  // namespace wk::app
