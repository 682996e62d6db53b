// The game's message contract as the service applies it: which resource paths exist, what the
// creation data must hold, and how calls and states are checked.
#include <gtest/gtest.h>

#include <cmath>

#include "multiplayer/message_contract.h"

namespace wk {
namespace {

using net::NetError;
using net::NetValues;

// A path must match as a whole and in exact case. The number after the underscore starts at 1,
// with no sign, leading zero or trailing text: Giant_12 is accepted, Giant_0, Giant_01 and
// Giant_1x are not. Giant_1234567890 is refused although the number would fit an int32.
TEST(MessageContract, ResourcePathsAreExactlyTheGamesForms) {
  const net::Contract& c = MessageContract();
  struct Case {
    const char* path;
    int kind;  // -1: not a resource of the game
  };
  const Case cases[] = {
      {"Duskwater/Player", kPlayerCharacterViewKind}, {"Amberfall/Player", kPlayerCharacterViewKind},
      {"Frostvale/Player", kPlayerCharacterViewKind}, {"GiantBosses/Giant_1", kEnemyViewKind},
      {"GiantBosses/Giant_12", kEnemyViewKind},       {"NormalEnemies/Enemy_3", kEnemyViewKind},
      {"ClanEnemies/EnemyClan_7", kEnemyViewKind},    {"Nowhere/Player", -1},
      {"Duskwater/Player2", -1},                      {"duskwater/Player", -1},
      {"GiantBosses/Giant_", -1},                     {"GiantBosses/Giant_0", -1},
      {"GiantBosses/Giant_01", -1},                   {"GiantBosses/Giant_1x", -1},
      {"GiantBosses/Giant_-1", -1},                   {"GiantBosses/Giant_1234567890", -1},
      {"../GiantBosses/Giant_1", -1},                 {"", -1},
  };
  for (const Case& k : cases) {
    const net::ResourceForm* form = c.MatchResource(k.path);
    if (k.kind < 0) {
      EXPECT_EQ(form, nullptr) << k.path;
    } else {
      // ASSERT and not EXPECT, because the next line reads through `form`. The other checks let
      // the loop go on to the remaining paths.
      ASSERT_NE(form, nullptr) << k.path;
      EXPECT_EQ(form->kind, k.kind) << k.path;
    }
  }
}

TEST(MessageContract, PlayerCreationDataMustCarryTheSendersOwnUserId) {
  const net::Contract& c = MessageContract();
  const net::ResourceForm* form = c.MatchResource("Duskwater/Player");
  ASSERT_NE(form, nullptr);
  // Three ints, then two texts; the last text is the one held against the sender's user id.
  NetValues good{int32_t{1}, int32_t{2}, int32_t{100}, std::string("名字"), std::string("me")};
  EXPECT_EQ(c.CheckCreationData(*form, good, "me", nullptr), NetError::kNone);
  std::string why;
  // The data is the same as in the accepted case and only the sender differs, so the refusal can
  // come from nothing but the id. The reason text is optional: the other checks pass nullptr for
  // it.
  EXPECT_EQ(c.CheckCreationData(*form, good, "someone-else", &why), NetError::kBadCreationData);
  // Ties the test to the wording of the reason, which has to keep the words "user id".
  EXPECT_NE(why.find("user id"), std::string::npos);
  NetValues shortData{int32_t{1}, int32_t{2}};
  EXPECT_EQ(c.CheckCreationData(*form, shortData, "me", nullptr), NetError::kBadCreationData);
  // A giant's creation data may not hold this single int. The sender "me" plays no part, as no
  // user id is given.
  EXPECT_EQ(c.CheckCreationData(*c.MatchResource("GiantBosses/Giant_1"), {int32_t{1}}, "me", nullptr),
            NetError::kBadCreationData);
}

// A wrong count or type gives kBadArguments; only arguments of the right shape can give
// kNonFinite. Types are not converted: 1.0f and true are both refused where an int32 is due,
// though either could be turned into 1.
TEST(MessageContract, CallArgumentsAreCheckedByCountTypeAndFiniteness) {
  const net::Contract& c = MessageContract();
  const net::CallEntry* update = c.FindCall(kPlayerCharacterViewKind, "UpdateMyState");
  ASSERT_NE(update, nullptr);
  struct Case {
    const char* what;
    NetValues args;
    NetError expected;
  };
  const Case cases[] = {
      {"kills and position", {int32_t{3}, Vector3{1, 2, 3}}, NetError::kNone},
      {"missing position", {int32_t{3}}, NetError::kBadArguments},
      {"one too many", {int32_t{3}, Vector3{}, int32_t{1}}, NetError::kBadArguments},
      {"kills as float", {1.0f, Vector3{}}, NetError::kBadArguments},
      {"kills as bool", {true, Vector3{}}, NetError::kBadArguments},
      {"position with NaN", {int32_t{3}, Vector3{std::nanf(""), 0, 0}}, NetError::kNonFinite},
      {"position with infinity", {int32_t{3}, Vector3{0, INFINITY, 0}}, NetError::kNonFinite},
  };
  for (const Case& k : cases) EXPECT_EQ(c.CheckArgs(*update, k.args, nullptr), k.expected) << k.what;
}

// A call is looked up by view kind and name together, so DoDamage is found for a player character
// but not for an enemy, and ApplyEnemyDamage the other way round. The lower-case "startjump" is
// not found, as names must match in case.
TEST(MessageContract, CallsBelongToTheirViewKind) {
  const net::Contract& c = MessageContract();
  EXPECT_NE(c.FindCall(kPlayerCharacterViewKind, "DoDamage"), nullptr);
  EXPECT_EQ(c.FindCall(kEnemyViewKind, "DoDamage"), nullptr);
  EXPECT_NE(c.FindCall(kEnemyViewKind, "ApplyEnemyDamage"), nullptr);
  EXPECT_EQ(c.FindCall(kPlayerCharacterViewKind, "ApplyEnemyDamage"), nullptr);
  EXPECT_EQ(c.FindCall(kFoodViewKind, "StartJump"), nullptr);
  EXPECT_EQ(c.FindCall(kPlayerCharacterViewKind, "startjump"), nullptr);
}

TEST(MessageContract, StreamedStateHasEachKindsLayout) {
  const net::Contract& c = MessageContract();
  // A player character streams 11 floats and an enemy 7, both without ints. The player's state
  // sent for an enemy therefore fails on its length alone, and food does not take the enemy
  // layout.
  net::ViewState player{1, 1, std::vector<float>(11, 0.5f), {}};
  net::ViewState enemy{1, 1, std::vector<float>(7, 0.5f), {}};
  EXPECT_EQ(c.CheckState(kPlayerCharacterViewKind, player, nullptr), NetError::kNone);
  EXPECT_EQ(c.CheckState(kEnemyViewKind, enemy, nullptr), NetError::kNone);
  EXPECT_EQ(c.CheckState(kEnemyViewKind, player, nullptr), NetError::kBadStreamLayout);
  EXPECT_EQ(c.CheckState(kFoodViewKind, enemy, nullptr), NetError::kBadStreamLayout);
  // Changes the state that was accepted above, so it has to come after those checks: seven floats
  // are still right, and the one int is what breaks the layout.
  enemy.ints.push_back(1);
  EXPECT_EQ(c.CheckState(kEnemyViewKind, enemy, nullptr), NetError::kBadStreamLayout);
  // The layout stays valid at 11 floats, so the answer must be kNonFinite and not
  // kBadStreamLayout.
  player.floats[4] = std::nanf("");
  EXPECT_EQ(c.CheckState(kPlayerCharacterViewKind, player, nullptr), NetError::kNonFinite);
}

}  // namespace
}  // namespace wk
