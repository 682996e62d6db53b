// Connecting, the lobby, random join and create, capacity, the open flag, leaving, and the
// separation of application ids and game versions, all through the real service.
#include <set>

#include "room_fixture.h"

namespace wk::test {
namespace {

using net::NetError;

class Matchmaking : public RoomFixture {};

TEST_F(Matchmaking, LobbyThenRandomJoinFailsThenCreateJoinsTheRoom) {
  TestPeer& a = Connected("阿");
  ASSERT_EQ(a.client.JoinLobby(), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return a.client.inLobby(); }));
  ASSERT_EQ(a.client.JoinRandomRoom(), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return !a.events.randomJoinFailures.empty(); }));
  EXPECT_EQ(a.events.randomJoinFailures[0], NetError::kNoMatchingRoom);
  ASSERT_EQ(a.client.CreateRoom({"", 6, true, true}), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return a.client.inRoom(); }));
  // Entering a room ends the stay in the lobby without a separate call to leave it.
  EXPECT_FALSE(a.client.inLobby());
  EXPECT_FALSE(a.client.room().name.empty()) << "the service names a room created without a name";
  EXPECT_EQ(a.client.room().maxPlayers, 6);
  EXPECT_EQ(a.client.localActor(), 1);
  EXPECT_TRUE(a.client.isMasterClient());
  // Comparing the whole log fixes the order of the events and shows that the failed random join
  // caused no disconnect or other extra event.
  EXPECT_EQ((std::vector<std::string>{"connected", "joined lobby", "random join failed NoMatchingRoom", "joined room"}),
            a.events.log);
}

TEST_F(Matchmaking, ActorsNumberFromOneInJoinOrderWithUniquePublishedUserIdsAndNicknames) {
  auto room = FullRoom(6);
  std::set<std::string> ids;
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(room[i]->actor(), i + 1);
    ids.insert(room[i]->client.userId());
  }
  EXPECT_EQ(ids.size(), 6u);
  // Every member reads every member's user id and nickname.
  for (TestPeer* viewer : room) {
    for (TestPeer* other : room) {
      const net::Player* p = viewer->client.FindPlayer(other->actor());
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->userId, other->client.userId());
      EXPECT_EQ(p->nickname, "p" + std::to_string(other->actor()));
      EXPECT_EQ(p->isLocal, viewer == other);
    }
  }
  // The first member heard the other five enter, in order.
  std::vector<int32_t> entered;
  // Only the five later arrivals are listed; a member gets no such event for itself.
  for (const auto& p : room[0]->events.entered) entered.push_back(p.actor);
  EXPECT_EQ(entered, (std::vector<int32_t>{2, 3, 4, 5, 6}));

  room[2]->client.SetNickname("改名");
  EXPECT_TRUE(PumpUntil([&] { return room[5]->client.FindPlayer(3)->nickname == "改名"; }));
}

TEST_F(Matchmaking, UserIdsStayPrivateInAGameWhoseRoomsDoNotPublishThem) {
  // The options take contracts by pointer, and the server is destroyed with the fixture, after the
  // test body has returned. A static outlives it, where a local would not.
  static const net::Contract quiet = [] {
    net::Contract c = MessageContract();
    c.SetPublishUserIds(false);
    return c;
  }();
  rooms::InProcessServerOptions options;
  options.contracts = {&quiet};
  // Replaces the fixture's server before any client has connected. These options are used as they
  // stand, without the timeouts and log sink that the fixture's constructor sets. The port must be
  // read from the new server afterwards.
  server = std::make_unique<rooms::InProcessServer>(options);
  TestPeer& a = AddPeer(quiet);
  TestPeer& b = AddPeer(quiet);
  for (TestPeer* p : {&a, &b}) {
    // Connected() would create its peer with the default contract, so the connection is made by
    // hand here.
    net::ConnectSettings s;
    s.port = server->port();
    s.appId = kTestAppId;
    s.gameVersion = "2.0";
    ASSERT_EQ(p->client.Connect(s), NetError::kNone);
  }
  ASSERT_TRUE(PumpUntil([&] { return a.client.isConnectedAndReady() && b.client.isConnectedAndReady(); }));
  ASSERT_EQ(a.client.CreateRoom({"private", 6, true, false}), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return a.client.inRoom(); }));
  ASSERT_EQ(b.client.JoinRandomRoom(), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return a.client.players().size() == 2 && b.client.inRoom(); }));
  EXPECT_EQ(a.client.FindPlayer(2)->userId, "");
  EXPECT_EQ(b.client.FindPlayer(1)->userId, "");
  EXPECT_EQ(b.client.FindPlayer(2)->userId, b.client.userId()) << "a member always knows its own id";
}

TEST_F(Matchmaking, TenClientsRacingForFivePlacesLeaveExactlySixInTheRoom) {
  TestPeer& host = InNewRoom();
  std::vector<TestPeer*> racers;
  // All ten are connected before the first one asks, so that the requests compete with each other
  // and not with slow connections.
  for (int i = 0; i < 10; ++i) racers.push_back(&Connected());
  for (TestPeer* r : racers) ASSERT_EQ(r->client.JoinRandomRoom(), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] {
    // Each racer must have one outcome or the other; waiting for five joins alone would leave the
    // refusals unchecked.
    for (TestPeer* r : racers) {
      if (!r->client.inRoom() && r->events.randomJoinFailures.empty()) return false;
    }
    return true;
  }));
  int joined = 0;
  for (TestPeer* r : racers) {
    if (r->client.inRoom()) {
      ++joined;
      EXPECT_EQ(r->client.room().name, host.client.room().name);
    } else {
      EXPECT_EQ(r->events.randomJoinFailures[0], NetError::kNoMatchingRoom);
    }
  }
  // The host holds one of the six places, so five racers get in and the other five are told
  // kNoMatchingRoom.
  EXPECT_EQ(joined, 5);
  EXPECT_TRUE(PumpUntil([&] { return host.client.players().size() == 6; }));
  // A seventh member could still be announced after the count first reached six.
  PumpFor(0.1);
  EXPECT_EQ(host.client.players().size(), 6u);
}

TEST_F(Matchmaking, AClosedRoomIsNotFoundAndReopeningLetsANewcomerIn) {
  auto room = FullRoom(2);
  // Actor 2 is not the master, so this also shows that an ordinary member may close the room.
  room[1]->client.SetRoomOpen(false);
  ASSERT_TRUE(PumpUntil([&] { return !room[0]->client.room().isOpen && !room[1]->client.room().isOpen; }));
  TestPeer& late = Connected();
  late.client.JoinRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return !late.events.randomJoinFailures.empty(); }));
  room[0]->client.SetRoomOpen(true);
  const std::vector<bool> closedThenOpen{false, true};
  // The opener's own flag events are awaited too, since they arrive through polling like everyone
  // else's.
  ASSERT_TRUE(PumpUntil([&] {
    return room[1]->client.room().isOpen && room[0]->events.openFlags == closedThenOpen;
  })) << "the opener saw " << ::testing::PrintToString(room[0]->events.openFlags);
  late.client.JoinRandomRoom();
  // The first refusal is still in the recorder, so this wait can look only at inRoom.
  ASSERT_TRUE(PumpUntil([&] { return late.client.inRoom(); }));
  // The refused attempt used up no actor number.
  EXPECT_EQ(late.actor(), 3);
}

TEST_F(Matchmaking, LeavingTellsTheOthersAndFreesThePlace) {
  auto room = FullRoom(6);
  ASSERT_EQ(room[3]->client.LeaveRoom(), NetError::kNone);
  // The client counts itself out as soon as LeaveRoom returns, while the leftRoom event needs
  // polling.
  EXPECT_FALSE(room[3]->client.inRoom());
  ASSERT_TRUE(PumpUntil([&] { return room[3]->events.leftRoom == 1; }));
  for (TestPeer* p : {room[0], room[1], room[2], room[4], room[5]}) {
    ASSERT_TRUE(PumpUntil([&] { return p->client.players().size() == 5; }));
    ASSERT_EQ(p->events.left.size(), 1u);
    EXPECT_EQ(p->events.left[0].actor, 4);
  }
  TestPeer& late = InRandomRoom();
  // Number 4 is free again, yet the newcomer gets 7: unused numbers go first. Freed ones come back
  // only when those have run out, as the ShortLivedActorNumbers tests show.
  EXPECT_EQ(late.actor(), 7) << "actor numbers are never reused in a room";
  // The one who left can come back as a newcomer.
  room[3]->client.JoinRandomRoom();
  ASSERT_TRUE(PumpUntil([&] { return !room[3]->events.randomJoinFailures.empty() || room[3]->client.inRoom(); }));
  EXPECT_FALSE(room[3]->client.inRoom()) << "the room is full again";
}

TEST_F(Matchmaking, ApplicationIdsAndGameVersionsNeverShareARoom) {
  // A second contract, for a later game version, so that both versions are served.
  static const net::Contract later = [] {
    net::Contract c = MessageContract();
    c.SetGameVersion("2.1");
    return c;
  }();
  rooms::InProcessServerOptions options;
  // Both versions must be served, because an unknown one already fails at connecting and would
  // never get as far as looking for a room.
  options.contracts = {&MessageContract(), &later};
  server = std::make_unique<rooms::InProcessServer>(options);

  TestPeer& host = InNewRoom();
  TestPeer& otherVersion = Connected("", kTestAppId, "2.1");
  TestPeer& otherApp = Connected("", "another-app", "2.0");
  for (TestPeer* p : {&otherVersion, &otherApp}) {
    p->client.JoinRandomRoom();
    ASSERT_TRUE(PumpUntil([&] { return !p->events.randomJoinFailures.empty(); }));
    EXPECT_FALSE(p->client.inRoom());
  }
  // The counter-check: a client with the same id and version does find the room, so the two
  // failures above were not due to a closed or missing room.
  TestPeer& same = InRandomRoom();
  EXPECT_EQ(same.client.room().name, host.client.room().name);
}

TEST_F(Matchmaking, AnUnknownGameVersionFailsToConnectWithItsCause) {
  TestPeer& p = AddPeer();
  net::ConnectSettings s;
  s.port = server->port();
  s.appId = kTestAppId;
  s.gameVersion = "1.9";
  // Connect only starts the attempt, so it succeeds here and the refusal comes later as an event.
  ASSERT_EQ(p.client.Connect(s), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return !p.events.connectFailures.empty(); }));
  EXPECT_EQ(p.events.connectFailures[0], NetError::kUnsupportedVersion);
  EXPECT_EQ(p.client.state(), net::ClientState::kDisconnected);
  // A connection that was never established is reported as a connect failure only, not as a
  // disconnect as well.
  EXPECT_TRUE(p.events.disconnects.empty());
}

TEST_F(Matchmaking, NoServiceListeningFailsToConnectWithATimeout) {
  // The port has to be read before the server is destroyed.
  uint16_t port = server->port();
  server.reset();
  TestPeer& p = AddPeer();
  net::ConnectSettings s;
  s.port = port;
  s.appId = kTestAppId;
  s.gameVersion = "2.0";
  // A short limit keeps the test quick, since the full time must pass before the failure is
  // reported.
  s.connectTimeoutMs = 300;
  ASSERT_EQ(p.client.Connect(s), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return !p.events.connectFailures.empty(); }));
  EXPECT_EQ(p.events.connectFailures[0], NetError::kTimeout);
}

TEST_F(Matchmaking, RoomsHaveTheGamesSettingsOrAreNotMade) {
  struct Case {
    uint8_t capacity;
    bool publishUserIds;
  };
  // A one-place room, or one that hides who is in it, only ever keeps players out.
  const std::vector<Case> refused = {{1, true}, {5, true}, {7, true}, {0, true}, {6, false}};
  TestPeer& a = Connected();
  WireClient& w = Wire();
  for (const Case& c : refused) {
    std::string what = "capacity " + std::to_string(c.capacity) + (c.publishUserIds ? "" : ", private ids");
    // The client refuses these options in the call itself. The wire peer then sends the same ones
    // directly, to show that the service refuses them on its own account.
    EXPECT_EQ(a.client.CreateRoom({"", c.capacity, true, c.publishUserIds}), NetError::kBadRoomOptions) << what;
    // Failures from earlier rows stay in the list, so a new one is recognised by the count going
    // up.
    size_t before = w.All<net::JoinFailedMsg>().size();
    w.Send(net::CreateRoomMsg{"", c.capacity, true, c.publishUserIds});
    ASSERT_TRUE(PumpUntil([&] { return w.All<net::JoinFailedMsg>().size() > before; })) << what;
    EXPECT_EQ(w.All<net::JoinFailedMsg>().back().cause, NetError::kBadRoomOptions) << what;
  }
  EXPECT_FALSE(a.client.inRoom());
  EXPECT_FALSE(w.Last<net::JoinedRoomMsg>().has_value());
  // A name in use is refused.
  ASSERT_EQ(a.client.CreateRoom({"taken", 6, true, true}), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return a.client.inRoom(); }));
  TestPeer& b = Connected();
  b.client.CreateRoom({"taken", 6, true, true});
  ASSERT_TRUE(PumpUntil([&] { return !b.events.createFailures.empty(); }));
  EXPECT_EQ(b.events.createFailures[0], NetError::kNameTaken);
}

TEST_F(Matchmaking, TheServiceStopsCreatingRoomsAtItsLimit) {
  rooms::InProcessServerOptions options;
  // The two hosts stay in their rooms, which keeps both rooms alive and the limit reached when the
  // third is asked for.
  options.config.maxRooms = 2;
  server = std::make_unique<rooms::InProcessServer>(options);
  InNewRoom();
  InNewRoom();
  TestPeer& c = Connected();
  c.client.CreateRoom({"", 6, true, true});
  ASSERT_TRUE(PumpUntil([&] { return !c.events.createFailures.empty(); }));
  EXPECT_EQ(c.events.createFailures[0], NetError::kTooManyRooms);
}

// Rooms whose actor numbers run out early, so that a long-lived room can be shown in a moment.
class ShortLivedActorNumbers : public RoomFixture {
 protected:
  // Static because it is called to build the argument for the base class, before the fixture
  // object exists.
  static rooms::InProcessServerOptions Options() {
    rooms::InProcessServerOptions o;
    o.config.quotas.maxActorNumber = 3;
    return o;
  }
  ShortLivedActorNumbers() : RoomFixture(Options()) {}
};

TEST_F(ShortLivedActorNumbers, ARoomNeverEmptyKeepsTakingNewcomersOnceItsNumbersRanOut) {
  TestPeer& host = InNewRoom();
  std::vector<int32_t> actors;
  for (int round = 0; round < 6; ++round) {
    TestPeer& p = InRandomRoom();
    ASSERT_TRUE(p.client.inRoom()) << "round " << round;
    EXPECT_EQ(p.client.room().serial, host.client.room().serial);
    // The number is noted while the client is still in the room.
    actors.push_back(p.actor());
    ASSERT_EQ(p.client.LeaveRoom(), NetError::kNone);
    // The host must have seen the departure before the next round, so that the number is free and
    // the room is back to one member.
    ASSERT_TRUE(PumpUntil([&] { return p.events.leftRoom == 1 && host.client.players().size() == 1; }));
  }
  // New numbers first, then the lowest ones nobody holds, in turn.
  EXPECT_EQ(actors, (std::vector<int32_t>{2, 3, 2, 3, 2, 3}));
}

TEST_F(ShortLivedActorNumbers, RandomJoinPassesOverARoomThatCannotTakeAnyoneAndFindsTheNextOne) {
  // Room 1 keeps the numbers 1 and 2 busy: its first master's enemy lives in block 1 after it
  // left, and actor 2 is the member; numbers stop at 3, and 3 is present too.
  auto first = FullRoom(3);
  // The object's view id comes from its creator's block, so number 1 stays taken after actor 1
  // leaves, for as long as the giant exists.
  ASSERT_NE(first[0]->client.InstantiateRoomObject("GiantBosses/Giant_1", {}, {}, {}), 0);
  ASSERT_TRUE(PumpUntil([&] { return first[2]->client.views().size() == 1; }));
  ASSERT_EQ(first[0]->client.LeaveRoom(), NetError::kNone);
  // The room now has two members and four free places, but 1 is held by the giant and 2 and 3 by
  // the members, so no number is left for a newcomer.
  ASSERT_TRUE(PumpUntil([&] { return first[1]->client.isMasterClient() && first[2]->client.players().size() == 2; }));
  // Room 2, made later, has places.
  TestPeer& second = Connected();
  ASSERT_EQ(second.client.CreateRoom({"", 6, true, true}), NetError::kNone);
  ASSERT_TRUE(PumpUntil([&] { return second.client.inRoom(); }));

  TestPeer& newcomer = InRandomRoom();
  EXPECT_EQ(newcomer.client.room().serial, second.client.room().serial);
  // The service went on to the second room within the one request; the client saw no failure and
  // did not have to try again.
  EXPECT_TRUE(newcomer.events.randomJoinFailures.empty());
}

}  // namespace
}  // namespace wk::test
