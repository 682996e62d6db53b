// The game executable's session: boot, headless frames, report, and progress kept across runs.
#include "game_session.h"

#include <gtest/gtest.h>

#include <set>

#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "player/hx_player.h"
#include "support/progression_fixture.h"
#include "support/temp_dir.h"

namespace wk::app {
namespace {

class GameSessionTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetProgressionRunTimeState(); }
  void TearDown() override { test::ResetProgressionRunTimeState(); }
  // Sessions built in one test share this folder, which is how progress written by one can be read
  // by the next.
  Options HeadlessIn(const test::ScopedTempDir& dir) {
    Options o;
    o.headless = true;
    o.dataDir = dir.path().string();
    return o;
  }
  test::ScopedTempDir dir;
};

TEST_F(GameSessionTest, BootsIntoTheGameplaySceneAndPausesBehindTheMenu) {
  GameSession session(HeadlessIn(dir));
  session.Boot();
  session.RunHeadless(2.0);
  std::string report = session.Report().str();
  // Nothing was pressed, so the menu still holds the game paused with a time scale of 0. Frames
  // and simulated seconds count on regardless: 2.0 seconds at 60 frames a second make 120. The
  // wall time varies between machines, so only its presence is checked.
  for (const char* field : {"\"scene\":\"GamePlayScene\"", "\"gameState\":\"kGameStatePaused\"", "\"timeScale\":0",
                            "\"frames\":120", "\"simSeconds\":2", "\"points\":0", "\"totalPoints\":0", "\"level\":0",
                            "\"wallSeconds\":"}) {
    EXPECT_NE(report.find(field), std::string::npos) << field << " in " << report;
  }
}

TEST_F(GameSessionTest, PointsLevelAndStatsSurviveARestartOfTheProcess) {
  {
    // The inner scope ends this session before the second one boots, so only what it left in the
    // data folder can carry over.
    GameSession first(HeadlessIn(dir));
    first.Boot();
    first.RunHeadless(0.5);
    Controller::UpdateCurrency(2500);
    // A negative amount is spending: it lowers the balance to 2400 but leaves the total at 2500.
    // UpdateStrength takes nothing from the balance, as the 2400 expected below shows.
    Controller::UpdateCurrency(-100);
    Controller::UpdateStrength();
  }
  test::ResetProgressionRunTimeState();  // a new process: nothing in memory
  GameSession second(HeadlessIn(dir));
  second.Boot();
  second.RunHeadless(0.5);
  EXPECT_EQ(Controller::GetCurrency(), 2400);
  EXPECT_EQ(Controller::GetTotalCurrency(), 2500);
  EXPECT_EQ(Controller::GetLevel(), 2);
  EXPECT_EQ(Controller::GetStrength(), 720);
  EXPECT_EQ(Controller::GetStrengthUpgradePrice(), 200);
  EXPECT_NE(second.Report().str().find("\"level\":2"), std::string::npos);
}

TEST_F(GameSessionTest, EveryVariantBootsWithItsOwnNames) {
  std::set<std::string> names;
  for (const char* variant : {"Amberfall", "Brackenmoor", "Cinderhollow", "Duskwater", "Emberpeak", "Frostvale"}) {
    test::ResetProgressionRunTimeState();
    Options o = HeadlessIn(dir);
    o.variant = variant;
    GameSession session(o);
    session.Boot();
    session.RunHeadless(0.25);
    std::string report = session.Report().str();
    EXPECT_NE(report.find(std::string("\"variant\":\"") + variant + "\""), std::string::npos) << report;
    EXPECT_FALSE(Controller::mainCharacter.empty());
    EXPECT_NE(report.find("\"mainCharacter\":\"" + Controller::mainCharacter + "\""), std::string::npos);
    names.insert(Controller::mainCharacter);
  }
  // The set drops duplicates, so a size of 6 proves that no two variants share a name.
  EXPECT_EQ(names.size(), 6u);
}

}  // namespace
}  // namespace wk::app

namespace wk::app {
namespace {

TEST_F(GameSessionTest, ARestartFromTheGameOverScreenLandsStraightInAnOfflineRun) {
  GameSession session(HeadlessIn(dir));
  session.Boot();
  session.RunHeadless(1.0);
  GameController* gc = session.engine().FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->GameState(), Constants::kGameStatePaused) << "the menu is open";
  // Set before RestartPressed, since it decides that the restart skips the menu. It is used once
  // and is back to kNone at the end, so a later restart does not inherit it.
  GameController::restartType = RestartType::kOffline;
  gc->RestartPressed();
  session.RunHeadless(1.0);
  // Looked up again, because the restart may have replaced the controller and the old pointer must
  // not be relied on.
  gc = session.engine().FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->GameState(), Constants::kGameStateStarted);
  EXPECT_TRUE(gc->run->player) << "the player is placed without the menu";
  EXPECT_EQ(GameController::restartType, RestartType::kNone);
}

}  // namespace
}  // namespace wk::app

namespace wk::app {
namespace {

TEST_F(GameSessionTest, PlayStartsAnOfflineRunAndLeavesTheCreatureWhereItSpawned) {
  Options o = HeadlessIn(dir);
  o.play = true;
  GameSession session(o);
  session.Boot();
  session.RunHeadless(5.0);
  GameController* gc = session.engine().FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  ASSERT_EQ(gc->GameState(), Constants::kGameStateStarted) << session.Report().str();
  ASSERT_TRUE(gc->run->player);
  // Taken 5 seconds in, not at the instant of spawning. The comparison below drops y, so only
  // sideways drift counts, and it must stay under 0.5 units over 15 seconds.
  const Vector3 spawned = gc->run->player->transform().position();
  session.RunHeadless(15.0);
  const Vector3 now = gc->run->player->transform().position();
  EXPECT_LT(Vector3::Distance(Vector3{spawned.x, 0, spawned.z}, Vector3{now.x, 0, now.z}), 0.5f)
      << "nobody steers it";
  const std::string report = session.Report().str();
  EXPECT_NE(report.find("\"gameState\":\"kGameStateStarted\""), std::string::npos) << report;
  EXPECT_EQ(report.find("\"autopilot\""), std::string::npos) << report;
  EXPECT_EQ(report.find("\"causeOfDeath\""), std::string::npos) << "alive after 20 s: " << report;
}

}  // namespace
}  // namespace wk::app

namespace wk::app {
namespace {

// --battle 1 --autopilot: the level starts without the menu, the bot fights its two waves, and
// the run ends once the level is decided and the menu is back; the report says how it went.
TEST_F(GameSessionTest, ABattleLevelIsPlayedAtOnceAndReported) {
  Options o = HeadlessIn(dir);
  o.battle = 1;
  o.autopilot = true;
  // Set by hand because these Options do not pass through ParseCommandLine, which supplies 180 for
  // a battle.
  o.seconds = 180.0;
  GameSession session(o);
  session.Boot();
  session.RunHeadless(o.seconds);
  const std::string report = session.Report().str();
  // Fragments are matched instead of the whole report; what lies between the stars and the kill
  // count is left open.
  EXPECT_NE(report.find("\"battle\":{\"level\":1,\"outcome\":\"won\",\"won\":true,\"stars\":3,"), std::string::npos)
      << report;
  EXPECT_NE(report.find("\"enemiesKilled\":2,\"enemiesTotal\":2}"), std::string::npos) << report;
  GameController* gc = session.engine().FindObjectOfType<GameController>();
  ASSERT_NE(gc, nullptr);
  EXPECT_FALSE(gc->run->player) << "back on the menu";
  // The run was allowed 180 seconds, so a clock below 150 shows that RunHeadless stopped early
  // instead of idling on the menu.
  EXPECT_LT(session.engine().time().time, 150.0) << "the run ended with the level";
}

}  // namespace
}  // namespace wk::app
