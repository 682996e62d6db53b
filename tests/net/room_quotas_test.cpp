// A room's shared state is kept per member: one member cannot fill it for everyone, nor make every
// newcomer download what it piled up, and messages the service refuses leave no state behind.
#include "platform/net/message_codec.h"
#include "room_fixture.h"

namespace wk::test {
namespace {

using net::Delivery;
using net::NetError;

rooms::InProcessServerOptions Quotas() {
  rooms::InProcessServerOptions o;
  o.config.rate = {5000, 5000, 8 << 20, 8 << 20};  // the spammer is not stopped at the door here
  o.config.errorRepliesPerSecond = 10000;
  o.config.errorBurst = 10000;
  o.config.quotas.sceneViewsPerMember = 8;
  return o;
}

// A room of an honest master (actor 1, with its character) and a spamming wire peer (actor 2,
// with its character).
class SharedQuotas : public RoomFixture {
 protected:
  SharedQuotas() : RoomFixture(Quotas()) {}

  void SetUp() override {
    master = &InNewRoom();
    masterView = master->client.Instantiate("Duskwater/Player", {}, {}, PlayerData(master->client));
    ASSERT_NE(masterView, 0);
    spammer = &Wire();
    spammer->Send(net::JoinRandomRoomMsg{});
    ASSERT_TRUE(PumpUntil([&] { return spammer->Last<net::JoinedRoomMsg>().has_value(); }));
    ASSERT_EQ(spammer->Last<net::JoinedRoomMsg>()->localActor, 2);
    spammer->Send(Character(kSpamBlock + 1));
    ASSERT_TRUE(PumpUntil([&] { return master->client.FindView(kSpamBlock + 1) != nullptr; }));
  }

  net::InstantiateMsg Character(int32_t viewId) const {
    const std::string userId = spammer->Last<net::WelcomeMsg>()->userId;
    return {viewId, "Frostvale/Player", false, {}, {}, {int32_t{0}, int32_t{0}, int32_t{100}, std::string("s"), userId}};
  }

  // Sends the spam, then waits until a marker call behind it has come back: the service has
  // handled all of it.
  void SpamThenSettle(const std::vector<net::ClientMessage>& spam) {
    auto markers = [&] {
      size_t n = 0;
      for (const auto& c : spammer->All<net::CallReceivedMsg>()) n += c.name == "StartBurning" ? 1 : 0;
      return n;
    };
    size_t before = markers();
    for (const auto& m : spam) spammer->Send(m);
    spammer->Send(net::CallMsg{kSpamBlock + 1, "StartBurning", Delivery::kAllViaServer, 0, {}});
    ASSERT_TRUE(PumpUntil([&] { return markers() > before; }));
  }

  static constexpr int32_t kSpamBlock = 2 * net::kViewIdsPerActor;
  TestPeer* master = nullptr;
  int32_t masterView = 0;
  WireClient* spammer = nullptr;
};

TEST_F(SharedQuotas, RepeatedBufferedCallsKeepOneForNewcomersAndNeverCrowdOutAnHonestOne) {
  std::vector<net::ClientMessage> spam(
      200, net::CallMsg{kSpamBlock + 1, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, 0, {}});
  SpamThenSettle(spam);
  EXPECT_FALSE(spammer->HasError(NetError::kRoomLimit)) << "each one replaces the last";
  ASSERT_EQ(master->client.Rpc(masterView, "EnableTransformUpdate", Delivery::kAllViaServerBuffered, {}),
            NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return master->events.CallNames(masterView).size() == 1; }));
  EXPECT_TRUE(master->events.errors.empty());

  TestPeer& late = InRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return late.events.calls.size() == 2; }));
  PumpFor(0.1);
  ASSERT_EQ(late.events.calls.size(), 2u);
  EXPECT_EQ(late.events.calls[0].viewId, kSpamBlock + 1);
  EXPECT_EQ(late.events.calls[1].viewId, masterView);
}

TEST_F(SharedQuotas, AMemberHasOneCharacterAndTheMastersEnemiesAreNeverRefused) {
  std::vector<net::ClientMessage> spam;
  for (int32_t i = 2; i <= 300; ++i) spam.push_back(Character(kSpamBlock + i));
  SpamThenSettle(spam);
  ASSERT_TRUE(spammer->HasError(NetError::kRoomLimit));
  EXPECT_EQ(master->client.views().size(), 2u) << "no second character reached anyone";

  std::vector<int32_t> enemies;
  for (int i = 1; i <= 30; ++i) {
    enemies.push_back(master->client.InstantiateRoomObject("NormalEnemies/Enemy_" + std::to_string(i), {}, {}, {}));
    ASSERT_NE(enemies.back(), 0);
  }
  TestPeer& late = InRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return late.client.views().size() == 32; }));
  PumpFor(0.1);
  EXPECT_EQ(late.client.views().size(), 32u);
  EXPECT_TRUE(master->events.errors.empty()) << "the master's spawn was refused";
  // The client library holds the same line before sending.
  NetError e = NetError::kNone;
  EXPECT_EQ(master->client.Instantiate("Amberfall/Player", {}, {}, PlayerData(master->client), &e), 0);
  EXPECT_EQ(e, NetError::kRoomLimit);
}

TEST_F(SharedQuotas, RefusedMentionsOfSceneViewsLeaveNoStateAndTakeOversAreCappedPerMember) {
  std::vector<net::ClientMessage> spam;
  for (int32_t id = 100; id < 400; ++id) {
    spam.push_back(net::CallMsg{id, "StartJump", Delivery::kAll, 0, {}});        // food has no calls
    spam.push_back(net::DestroyMsg{id});                                         // the room's, not its
    spam.push_back(net::StreamMsg{{{id, 1, std::vector<float>(7, 0.0f), {}}}});  // food does not stream
  }
  SpamThenSettle(spam);
  for (int32_t id = 1; id <= 30; ++id) spammer->Send(net::RequestOwnershipMsg{id});
  // The master, for whom the room acts, eats a food item nobody took.
  ASSERT_EQ(master->client.RegisterSceneView(50), NetError::kNone);
  ASSERT_EQ(master->client.Destroy(50), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] {
    return spammer->All<net::OwnerChangedMsg>().size() == 8 && spammer->HasError(NetError::kRoomLimit) &&
           spammer->Last<net::ObjectDestroyedMsg>().has_value();
  }));
  // The two characters, the eight scene views taken and the one eaten: nothing for what was refused.
  ASSERT_TRUE(PumpUntil([&] { return server->stats().roomEntries.load() == 2 + 8 + 1; }));

  TestPeer& late = InRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return late.client.views().size() == 2; }));
  PumpFor(0.1);
  for (int32_t id = 1; id <= 8; ++id) {
    ASSERT_EQ(late.client.RegisterSceneView(id), NetError::kNone);
    EXPECT_EQ(late.client.FindView(id)->owner, 2) << id;
  }
  ASSERT_EQ(late.client.RegisterSceneView(9), NetError::kNone);
  EXPECT_EQ(late.client.FindView(9)->owner, net::kRoomOwner);
  EXPECT_EQ(late.client.RegisterSceneView(50), NetError::kUnknownView);
  // The newcomer has its own share: it can take over food the spammer left alone.
  ASSERT_EQ(late.client.RequestOwnership(9), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return late.client.IsMine(9); }));
}

TEST_F(SharedQuotas, TextsThatCarryNamesHoldAtMost64Bytes) {
  const std::string longest(net::kMaxNameBytes, 'n');
  const std::string tooLong(net::kMaxNameBytes + 1, 'n');
  EXPECT_EQ(master->client.Rpc(masterView, "ShowJoinedRoomMessage", Delivery::kOthers, {tooLong}), NetError::kTooLarge);
  NetError e = NetError::kNone;
  TestPeer& other = InRandomRoom();
  net::NetValues data = PlayerData(other.client);
  data[3] = tooLong;
  EXPECT_EQ(other.client.Instantiate("Duskwater/Player", {}, {}, data, &e), 0);
  EXPECT_EQ(e, NetError::kTooLarge);

  spammer->Send(net::CallMsg{kSpamBlock + 1, "ShowJoinedRoomMessage", Delivery::kOthers, 0, {tooLong}});
  spammer->Send(net::CallMsg{kSpamBlock + 1, "ShowJoinedRoomMessage", Delivery::kOthers, 0, {longest}});
  ASSERT_TRUE(PumpUntil([&] { return spammer->HasError(NetError::kTooLarge) && !master->events.calls.empty(); }));
  ASSERT_EQ(master->events.calls.size(), 1u);
  EXPECT_EQ(std::get<std::string>(master->events.calls[0].args[0]), longest);
}

}  // namespace
}  // namespace wk::test
