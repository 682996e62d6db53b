/*
 * Checks how argument lists become Options and how the report's JSON text is written. Good input
 * goes through ParseCommandLine and the fields are compared, including values that one flag
 * implies for another. Bad input runs through a table in which a UsageError must carry a given
 * phrase on a single line.
 */
#include "command_line.h"

#include <gtest/gtest.h>

#include "run_report.h"

namespace wk::app {
namespace {

TEST(CommandLineTest, ReadsEveryFlag) {
  Options o = ParseCommandLine({"--headless", "--seconds", "2.5", "--autopilot", "--variant", "Frostvale", "--data-dir",
                                "/tmp/x", "--seed", "42", "--report", "json"});
  EXPECT_TRUE(o.headless);
  EXPECT_TRUE(o.autopilot);
  EXPECT_DOUBLE_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.variant, "Frostvale");
  EXPECT_EQ(o.dataDir, "/tmp/x");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.reportJson);
  // No --frames here: a screenshot run falls back to 60 frames.
  EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png"}).frames, 60);
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--headless", "--report", "json", "--report-every", "600"}).reportEvery, 600.0);
  const Options tall = ParseCommandLine({"--size", "720x1280"});
  EXPECT_EQ(tall.width, 720);
  EXPECT_EQ(tall.height, 1280);
  const Options play = ParseCommandLine({"--play", "--seconds", "30"});
  EXPECT_TRUE(play.play);
  EXPECT_TRUE(play.headless) << "--play runs headless";
  EXPECT_FALSE(play.autopilot);
  const Options battle = ParseCommandLine({"--headless", "--battle", "12", "--autopilot"});
  EXPECT_EQ(battle.battle, 12);
  // --battle without --seconds yields 180 seconds, while an explicit --seconds wins, as the 20.0
  // below shows.
  EXPECT_DOUBLE_EQ(battle.seconds, 180.0) << "time for a whole level";
  EXPECT_DOUBLE_EQ(ParseCommandLine({"--battle", "3", "--seconds", "20"}).seconds, 20.0);
}

TEST(CommandLineTest, DefaultsToTheFirstVariant) { EXPECT_EQ(ParseCommandLine({}).variant, "Amberfall"); }

TEST(CommandLineTest, RejectsBadInputWithAMessageNamingTheProblem) {
  // The second field is a fragment of the message, not the whole, so the wording around it may
  // change. Several rows hold flags that are valid alone and fail only in combination, such as
  // --play with --autopilot.
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  } cases[] = {
      {{"--bogus"}, "unknown flag '--bogus'"},
      {{"--seconds"}, "needs a value"},
      {{"--seconds", "abc"}, "positive number"},
      {{"--seconds", "-3"}, "positive number"},
      {{"--seconds", "nan"}, "positive number"},
      {{"--seed", "12x"}, "integer"},
      {{"--seed", "-1"}, "integer"},
      {{"--variant", "Mars"}, "Amberfall, Brackenmoor, Cinderhollow, Duskwater, Emberpeak, Frostvale"},
      {{"--report", "xml"}, "json"},
      {{"--frames", "10"}, "--screenshot"},
      {{"--headless", "--screenshot", "a.png"}, "window"},
      {{"--headless", "--report-every", "60"}, "--report json"},
      {{"--size", "1280"}, "WIDTHxHEIGHT"},
      {{"--size", "10x10"}, "integer from 64"},
      {{"--report", "json", "--report-every", "60"}, "--headless"},
      {{"--headless", "--report", "json", "--report-every", "0"}, "positive number"},
      {{"--play", "--autopilot"}, "--autopilot or --play"},
      {{"--play", "--screenshot", "a.png"}, "headless"},
      {{"--battle", "0"}, "from 1 to 12"},
      {{"--battle", "13"}, "from 1 to 12"},
      {{"--battle", "two"}, "from 1 to 12"},
      {{"--play", "--battle", "1"}, "--play or --battle"},
  };
  for (const Case& c : cases) {
    try {
      ParseCommandLine(c.args);
      // Reached only when the parser threw nothing; an exception of another type escapes the catch
      // and fails the test too.
      ADD_FAILURE() << "accepted " << c.args[0];
    } catch (const UsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos) << "one line";
    }
  }
}

TEST(JsonObjectTest, EscapesTextAndKeepsUtf8) {
  JsonObject o;
  o.Add("name", "a\"b\\c\n").Add("zh", "等级提升").Add("n", 3).Add("x", 0.5).Add("ok", true);
  // Fields come out in the order of the Add calls. The newline becomes a backslash and an n, while
  // the Chinese text passes through unescaped.
  EXPECT_EQ(o.str(), "{\"name\":\"a\\\"b\\\\c\\n\",\"zh\":\"等级提升\",\"n\":3,\"x\":0.5,\"ok\":true}");
}

}  // namespace
}  // namespace wk::app
