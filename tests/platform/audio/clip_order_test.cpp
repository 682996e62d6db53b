// Ordering numbered clips by the integer after their name prefix.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_order.h"

namespace wk {
namespace {

// Builds clips without samples, since the order depends on names, sorts them in place and reads
// the names back.
std::vector<std::string> Ordered(const std::vector<std::string>& names, const char* prefix) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (const std::string& n : names) clips.push_back(AudioClip::Create(n, 1000, 1, {}));
  OrderByNumberAfterPrefix(clips, prefix);
  std::vector<std::string> out;
  for (const auto& c : clips) out.push_back(c->name());
  return out;
}

// Compared as text, the name ending in 10 would come before those ending in 2 and 9.
TEST(ClipOrderTest, NumbersCountAsNumbersNotText) {
  EXPECT_EQ(Ordered({"Player-Call-Sound_10", "Player-Call-Sound_9", "Player-Call-Sound_1", "Player-Call-Sound_2"},
                    "Player-Call-Sound_"),
            (std::vector<std::string>{"Player-Call-Sound_1", "Player-Call-Sound_2", "Player-Call-Sound_9",
                                      "Player-Call-Sound_10"}));
}

// 07 and 7 both read as 7; 07 goes first, which fits both its name order and its input order. 3b
// has trailing text, so it counts as having no number and falls among the rest by name.
TEST(ClipOrderTest, NamesWithoutANumberComeLastInNameOrder) {
  EXPECT_EQ(Ordered({"Player-Start", "Player-Start3", "Roar", "Player-Startx", "Player-Start12", "Player-Start3b",
                     "Player-Start07", "Player-Start7"},
                    "Player-Start"),
            (std::vector<std::string>{"Player-Start3", "Player-Start07", "Player-Start7", "Player-Start12", "Player-Start",
                                      "Player-Start3b", "Player-Startx", "Roar"}));
}

// The whole remainder must be an integer. A minus directly after the prefix is a sign, not a
// separator; a leading space, a missing prefix or a value too large yields nullopt rather than a
// partial or clamped number.
TEST(ClipOrderTest, NumberAfterPrefix) {
  EXPECT_EQ(NumberAfterPrefix("Player-Attack4", "Player-Attack"), 4);
  EXPECT_EQ(NumberAfterPrefix("Player-Attack-2", "Player-Attack"), -2);
  EXPECT_EQ(NumberAfterPrefix("Player-Attack", "Player-Attack"), std::nullopt);
  EXPECT_EQ(NumberAfterPrefix("Player-Attack 4", "Player-Attack"), std::nullopt);
  EXPECT_EQ(NumberAfterPrefix("Enemy-Attack4", "Player-Attack"), std::nullopt);
  EXPECT_EQ(NumberAfterPrefix("Player-Attack99999999999999999999", "Player-Attack"), std::nullopt);
}

}  // namespace
}  // namespace wk
