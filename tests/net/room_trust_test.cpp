// The service trusts nothing a peer says: every forged, malformed or forbidden message is refused
// with an error to its sender and a log line, reaches no other member, and leaves the service
// serving everyone else.
#include <random>

#include "platform/net/message_codec.h"
#include "room_fixture.h"

namespace wk::test {
namespace {

using net::Delivery;
using net::NetError;

// The tests wait for an error reply to each forged message and send dozens of them in quick
// succession. With a small reply budget some refusals would go unanswered and those waits would
// time out, so the budget is set far above what a test can use.
rooms::InProcessServerOptions Unthrottled() {
  rooms::InProcessServerOptions o;
  o.config.errorRepliesPerSecond = 10000;
  o.config.errorBurst = 10000;
  return o;
}

// A room of three: a wire peer that created it (actor 1, the master), an honest client (actor 2)
// and a wire peer that joined (actor 3). Each has its player character; the master has an enemy.
class UntrustedPeers : public RoomFixture {
 protected:
  UntrustedPeers() : RoomFixture(Unthrottled()) {}

  // The order of joining fixes the actor numbers: the creator is 1, the honest client 2, the last
  // wire peer 3. Each join is awaited before the next begins, because the view ids and expected
  // senders in the tests are computed from these numbers. A failed ASSERT here keeps the test body
  // from running.
  void SetUp() override {
    master = &Wire();
    master->Send(net::CreateRoomMsg{"", 6, true, true});
    ASSERT_TRUE(PumpUntil([&] { return master->Last<net::JoinedRoomMsg>().has_value(); }));
    honest = &InRandomRoom();
    member = &Wire();
    member->Send(net::JoinRandomRoomMsg{});
    ASSERT_TRUE(PumpUntil([&] { return member->Last<net::JoinedRoomMsg>().has_value(); }));
    ASSERT_EQ(member->Last<net::JoinedRoomMsg>()->localActor, 3);
    SpawnWirePlayer(*master, 1);
    SpawnWirePlayer(*member, 3);
    honestView = honest->client.Instantiate("Duskwater/Player", {}, {}, PlayerData(honest->client));
    enemy = kMasterBlock + 2;
    master->Send(net::InstantiateMsg{enemy, "NormalEnemies/Enemy_1", true, {}, {}, {}});
    // The honest client counts its own player too: three players and one enemy make four.
    ASSERT_TRUE(PumpUntil([&] { return honest->client.views().size() == 4; }));
    // The member is told of the master's player, the honest player and the enemy, but not of the
    // player it made itself, hence three. Waiting for both counts means no late creation can
    // disturb the before-and-after comparisons in the tests.
    ASSERT_TRUE(PumpUntil([&] { return member->All<net::ObjectCreatedMsg>().size() == 3; }));
  }

  void SpawnWirePlayer(WireClient& w, int32_t actor) {
    // The welcome must have arrived already, as the optional is read without a check. The id goes
    // into the last creation value, which has to be the sender's own: the table below has a row
    // that is refused for naming another user there.
    std::string userId = w.Last<net::WelcomeMsg>()->userId;
    w.Send(net::InstantiateMsg{actor * net::kViewIdsPerActor + 1, "Cinderhollow/Player", false, {}, {},
                               {int32_t{0}, int32_t{0}, int32_t{100}, std::string("w"), userId}});
  }

  // Sends the forged message, then an honest marker call behind it on the same reliable channel
  // (streamed state too, which the service takes on either channel): once the marker has arrived,
  // anything relayed from the forged message would have too, and nothing was lost on the way.
  void SendThenMarker(WireClient& w, int32_t ownView, const net::ClientMessage& forged) {
    // Counted before anything is sent, so that a relayed forgery shows up in the caller's
    // comparison as one call too many.
    size_t before = honest->events.calls.size();
    w.Send(forged, net::Channel::kReliable);
    // `ownView` has to be the sender's own player, or the marker would be refused as well and the
    // wait below would run out.
    w.Send(net::CallMsg{ownView, "StartJump", Delivery::kAll, 0, {}});
    // A relayed forged call would end this wait just as the marker does, so the caller must still
    // check the count and the name. A failed ASSERT leaves this helper only; the calling test
    // carries on with its next line.
    ASSERT_TRUE(PumpUntil([&] { return honest->events.calls.size() > before; }));
  }

  // An actor's ids start above actor * kViewIdsPerActor. Actor 3 may use 3 * kViewIdsPerActor + 1
  // up to 4 * kViewIdsPerActor - 1; the base itself and the next actor's base are both refused, as
  // two rows of the table check.
  static constexpr int32_t kMasterBlock = 1 * net::kViewIdsPerActor;
  static constexpr int32_t kMemberView = 3 * net::kViewIdsPerActor + 1;
  // These pointers do not own what they point at, and they are null until SetUp has filled them
  // in.
  WireClient* master = nullptr;
  WireClient* member = nullptr;
  TestPeer* honest = nullptr;
  int32_t honestView = 0;
  int32_t enemy = 0;
};

// One row of the table: the message, who sends it and the code it must earn. `fromMaster` lets a
// row get past the rules that stop ordinary members, so that a later rule, such as an absent
// target or a non-finite position, is the one that refuses it. `what` names the row when a check
// fails.
struct Forged {
  const char* what;
  bool fromMaster;
  net::ClientMessage message;
  NetError expected;
};

// All rows run against the same room, so a refusal must also leave no trace for the rows after it.
// Several rows reuse kMemberView + 1, for example: had one of them been accepted, the next would
// be answered with kViewIdTaken instead of its own code.
TEST_F(UntrustedPeers, EveryForbiddenMessageIsRefusedToItsSenderLoggedAndRelayedToNoOne) {
  // The member's true user id keeps the creation data valid in the rows about view ids, leaving
  // the id as the sole reason to refuse them.
  const std::string memberUser = member->Last<net::WelcomeMsg>()->userId;
  const int32_t honestV = honestView;
  // A new row should break one rule and be right in everything else, or the code it gets may come
  // from a different check. For state, 11 floats is the layout a player view accepts, so the row
  // with 7 fails on layout, while the rows with 11 fail on the view or the values. For view ids,
  // the member is actor 3, so 2 * kViewIdsPerActor + 50 lies in the honest client's block.
  const std::vector<Forged> cases = {
      {"unknown call", false, net::CallMsg{kMemberView, "GiveMePoints", Delivery::kAll, 0, {}}, NetError::kUnknownCall},
      {"enemy call on a player", false, net::CallMsg{kMemberView, "Attack", Delivery::kAll, 0, {}}, NetError::kUnknownCall},
      {"argument count", false, net::CallMsg{kMemberView, "StartJump", Delivery::kAll, 0, {int32_t{1}}},
       NetError::kBadArguments},
      {"argument type", false,
       net::CallMsg{kMemberView, "MakePlayerDie", Delivery::kAll, 0, {std::string("1"), int32_t{2}}},
       NetError::kBadArguments},
      {"delivery class", false, net::CallMsg{kMemberView, "StartJump", Delivery::kAllViaServerBuffered, 0, {}},
       NetError::kWrongDelivery},
      {"call on another's view", false, net::CallMsg{honestV, "StartAttack", Delivery::kAll, 0, {}}, NetError::kNotAllowed},
      {"enemy call by a non-owner", false,
       net::CallMsg{kMasterBlock + 2, "ApplyEnemyDamage", Delivery::kAll, 0, {int32_t{999}, int32_t{-1}}},
       NetError::kNotAllowed},
      {"briefing by a non-master", false,
       net::CallMsg{kMemberView, "UpdateMyState", Delivery::kOnePlayer, 2, {int32_t{99}, Vector3{}}},
       NetError::kNotAllowed},
      {"enemy briefing by a non-master", false,
       net::CallMsg{kMasterBlock + 2, "UpdateStateProperties", Delivery::kOnePlayer, 2,
                    {int32_t{3}, int32_t{0}, false, false, int32_t{0}, true}},
       NetError::kNotAllowed},
      {"briefing a player who is not here", true,
       net::CallMsg{kMasterBlock + 1, "UpdateMyState", Delivery::kOnePlayer, 42, {int32_t{1}, Vector3{}}},
       NetError::kUnknownTarget},
      {"non-finite position", true,
       net::CallMsg{kMasterBlock + 1, "UpdateMyState", Delivery::kOnePlayer, 2, {int32_t{1}, Vector3{NAN, 0, 0}}},
       NetError::kNonFinite},
      {"call on an unknown view", false, net::CallMsg{777777, "StartJump", Delivery::kAll, 0, {}}, NetError::kUnknownView},
      {"path outside the game's list", false,
       net::InstantiateMsg{kMemberView + 1, "../../etc/passwd", false, {}, {}, {}}, NetError::kBadResource},
      {"room object by a non-master", false,
       net::InstantiateMsg{kMemberView + 1, "GiantBosses/Giant_1", true, {}, {}, {}}, NetError::kNotAllowed},
      {"enemy as a player's object", true,
       net::InstantiateMsg{kMasterBlock + 3, "GiantBosses/Giant_1", false, {}, {}, {}}, NetError::kNotAllowed},
      {"view id in another actor's block", false,
       net::InstantiateMsg{2 * net::kViewIdsPerActor + 50, "Duskwater/Player", false, {}, {},
                           {int32_t{0}, int32_t{0}, int32_t{1}, std::string("x"), memberUser}},
       NetError::kViewIdOutOfRange},
      {"view id just past the own block", false,
       net::InstantiateMsg{4 * net::kViewIdsPerActor, "Duskwater/Player", false, {}, {},
                           {int32_t{0}, int32_t{0}, int32_t{1}, std::string("x"), memberUser}},
       NetError::kViewIdOutOfRange},
      {"view id just before the own block", false,
       net::InstantiateMsg{3 * net::kViewIdsPerActor, "Duskwater/Player", false, {}, {},
                           {int32_t{0}, int32_t{0}, int32_t{1}, std::string("x"), memberUser}},
       NetError::kViewIdOutOfRange},
      {"view id in use", false,
       net::InstantiateMsg{kMemberView, "Duskwater/Player", false, {}, {},
                           {int32_t{0}, int32_t{0}, int32_t{1}, std::string("x"), memberUser}},
       NetError::kViewIdTaken},
      {"someone else's user id", false,
       net::InstantiateMsg{kMemberView + 1, "Duskwater/Player", false, {}, {},
                           {int32_t{0}, int32_t{0}, int32_t{1}, std::string("x"), honest->client.userId()}},
       NetError::kBadCreationData},
      {"creation data types", false,
       net::InstantiateMsg{kMemberView + 1, "Duskwater/Player", false, {}, {}, {int32_t{0}}},
       NetError::kBadCreationData},
      {"non-finite spawn point", false,
       net::InstantiateMsg{kMemberView + 1, "Duskwater/Player", false, {0, INFINITY, 0}, {},
                           {int32_t{0}, int32_t{0}, int32_t{1}, std::string("x"), memberUser}},
       NetError::kNonFinite},
      {"destroy another's object", false, net::DestroyMsg{honestV}, NetError::kNotAllowed},
      {"destroy an unknown view", false, net::DestroyMsg{888888}, NetError::kUnknownView},
      {"take over a player view", false, net::RequestOwnershipMsg{honestV}, NetError::kNotAllowed},
      {"state for another's view", false, net::StreamMsg{{{honestV, 1, std::vector<float>(11, 0.0f), {}}}},
       NetError::kNotAllowed},
      {"state in the wrong layout", false, net::StreamMsg{{{kMemberView, 1, std::vector<float>(7, 0.0f), {}}}},
       NetError::kBadStreamLayout},
      {"non-finite state", false, net::StreamMsg{{{kMemberView, 1, std::vector<float>(11, NAN), {}}}},
       NetError::kNonFinite},
      {"state for an unknown view", false, net::StreamMsg{{{555555, 1, std::vector<float>(11, 0.0f), {}}}},
       NetError::kUnknownView},
      {"second hello", false, net::HelloMsg{net::kProtocolVersion, "x", "2.0", ""}, NetError::kAlreadyConnected},
      {"create while in a room", false, net::CreateRoomMsg{"", 6, true, true}, NetError::kAlreadyInRoom},
  };
  for (const Forged& c : cases) {
    WireClient& w = c.fromMaster ? *master : *member;
    int32_t ownView = c.fromMaster ? kMasterBlock + 1 : kMemberView;
    // Received messages are kept for the whole test, so a new refusal shows as growth in this
    // count and not as the mere presence of an error.
    size_t errorsBefore = w.All<net::ErrorMsg>().size();
    size_t callsBefore = honest->events.calls.size();
    size_t statesBefore = honest->events.states.size();
    // The view count would expose a forged creation or destruction that got through, and the owner
    // a forged takeover; neither would appear among the calls or states.
    size_t viewsBefore = honest->client.views().size();
    int32_t honestOwner = honest->client.FindView(honestV)->owner;
    SendThenMarker(w, ownView, c.message);
    // The reply goes to the sender and the marker to the honest client, over separate connections,
    // so one having arrived says nothing about the other and both are awaited.
    ASSERT_TRUE(PumpUntil([&] { return w.All<net::ErrorMsg>().size() > errorsBefore; })) << c.what;
    EXPECT_EQ(w.All<net::ErrorMsg>().back().code, c.expected) << c.what;
    // Only the marker reached the honest member.
    EXPECT_EQ(honest->events.calls.size(), callsBefore + 1) << c.what;
    EXPECT_EQ(honest->events.calls.back().name, "StartJump") << c.what;
    EXPECT_EQ(honest->events.states.size(), statesBefore) << c.what;
    EXPECT_EQ(honest->client.views().size(), viewsBefore) << c.what;
    EXPECT_EQ(honest->client.FindView(honestV)->owner, honestOwner) << c.what;
    // The next row has not been sent yet, so the newest log line has to be the one for this
    // refusal.
    auto lines = LogLines();
    ASSERT_FALSE(lines.empty()) << c.what;
    EXPECT_NE(lines.back().find(std::string(net::NetErrorName(c.expected))), std::string::npos)
        << c.what << ": " << lines.back();
  }
  // Errors belong to the sender alone; after all the rows the honest client must have had none.
  EXPECT_TRUE(honest->events.errors.empty());
}

// The call acts on actor 2's view and names a view of actor 1 among its arguments, yet it must
// arrive marked as coming from actor 3, the connection it was sent on.
TEST_F(UntrustedPeers, TheServiceStampsEveryCallAndStateWithItsTrueSender) {
  // "DoDamage" may come from any member; it still carries the member's own actor, whatever
  // view ids it names.
  member->Send(net::CallMsg{honestView, "DoDamage", Delivery::kAllViaServer, 0,
                            {int32_t{50}, honestView, kMasterBlock + 1}});
  // The emptiness test comes first because back() on an empty vector is undefined.
  ASSERT_TRUE(PumpUntil([&] { return !honest->events.calls.empty() && honest->events.calls.back().name == "DoDamage"; }));
  EXPECT_EQ(honest->events.calls.back().sender, 3);
  member->Send(net::StreamMsg{{{kMemberView, 1, std::vector<float>(11, 1.0f), {}}}}, net::Channel::kStream);
  ASSERT_TRUE(PumpUntil([&] { return !honest->events.states.empty(); }));
  EXPECT_EQ(honest->events.states.back().sender, 3);
  // The master is a wire peer, so this checks the sender in the raw message, without the client
  // library in between. No other call has been made in this test, hence exactly one.
  ASSERT_TRUE(PumpUntil([&] { return master->All<net::CallReceivedMsg>().size() == 1; }));
  EXPECT_EQ(master->All<net::CallReceivedMsg>()[0].senderActor, 3);
}

TEST_F(UntrustedPeers, MalformedAndOversizePacketsAreRefusedAndTheServiceCarriesOn) {
  // A fixed seed gives the same 300 packets on every run, so a failure can be repeated.
  std::mt19937 rng(12345);
  for (int i = 0; i < 300; ++i) {
    // Lengths run from 1 to 200, never 0, so writing the opcode into junk[0] below stays within
    // the buffer.
    net::Bytes junk(1 + rng() % 200);
    for (auto& b : junk) b = static_cast<uint8_t>(rng());
    junk[0] = static_cast<uint8_t>(1 + rng() % 12);  // mostly real opcodes, so decoding goes deep
    member->SendRaw(junk);
  }
  // Some of the random packets may decode and be refused for other reasons, so one malformed reply
  // among them is enough.
  ASSERT_TRUE(PumpUntil([&] { return member->HasError(NetError::kMalformed); }));
  // A packet over the protocol's size cannot be answered: ENet never delivers it, so its sender
  // is cut off at once rather than left resending it.
  WireClient& big = Wire();
  // A separate peer sends this packet because it loses its connection over it, and the member is
  // still needed in the room for the last check. The opcode in front is a real one, which leaves
  // the size as the thing at fault.
  net::Bytes huge(net::kMaxPacketBytes + 100, 0);
  huge[0] = net::kOpcodeOf<net::JoinLobbyMsg>;
  big.SendRaw(huge);
  ASSERT_TRUE(PumpUntil([&] { return big.disconnected(); }));
  // The cause travels in the data of ENet's disconnect event, not in an error message, so HasError
  // would not find it.
  EXPECT_EQ(big.disconnectCause(), NetError::kTooLarge);
  // Everyone is still served.
  honest->client.Rpc(honestView, "StartJump", Delivery::kAll, {});
  // Looks for the honest client's call by sender and name, since the member may have been sent
  // other messages meanwhile.
  ASSERT_TRUE(PumpUntil([&] {
    for (const auto& c : member->All<net::CallReceivedMsg>()) {
      if (c.senderActor == 2 && c.name == "StartJump") return true;
    }
    return false;
  }));
  EXPECT_TRUE(honest->events.errors.empty());
}

TEST_F(UntrustedPeers, MessagesBeforeTheHelloAreRefused) {
  // This peer is built by hand and connects at the transport level only, so it has not said hello.
  // It goes into `wires` so that the fixture's pump services it.
  wires.push_back(std::make_unique<WireClient>());
  WireClient& stranger = *wires.back();
  ASSERT_TRUE(stranger.Connect(server->port()));
  stranger.Send(net::JoinRandomRoomMsg{});
  ASSERT_TRUE(PumpUntil([&] { return stranger.HasError(NetError::kNotConnected); }));
  // Had the join been carried out, the honest client would now see a fourth player.
  EXPECT_EQ(honest->client.players().size(), 3u);
}

class FloodingPeer : public RoomFixture {
 protected:
  // The flood test below repeats the 50 and the 100 in its upper bound; change them together.
  static rooms::InProcessServerOptions Limited() {
    rooms::InProcessServerOptions o;
    o.config.rate.packetsPerSecond = 50;
    o.config.rate.packetBurst = 100;
    o.config.helloTimeoutSeconds = 2;  // an honest peer on a starved machine still says hello in time
    return o;
  }
  FloodingPeer() : RoomFixture(Limited()) {}
};

TEST_F(FloodingPeer, OneClientCannotFloodTheRoom) {
  TestPeer& honest = InNewRoom();
  int32_t honestView = honest.client.Instantiate("Duskwater/Player", {}, {}, PlayerData(honest.client));
  WireClient& flooder = Wire();
  flooder.Send(net::JoinRandomRoomMsg{});
  ASSERT_TRUE(PumpUntil([&] { return flooder.Last<net::JoinedRoomMsg>().has_value(); }));
  std::string userId = flooder.Last<net::WelcomeMsg>()->userId;
  // The flooder joined second and is therefore actor 2, which puts its first usable id at 2 *
  // kViewIdsPerActor + 1.
  int32_t view = 2 * net::kViewIdsPerActor + 1;
  flooder.Send(net::InstantiateMsg{view, "Frostvale/Player", false, {}, {},
                                   {int32_t{0}, int32_t{0}, int32_t{1}, std::string("f"), userId}});
  // The view exists before the flood starts, so the calls on it are valid in themselves and their
  // rate is what gets them refused.
  ASSERT_TRUE(PumpUntil([&] { return honest.client.FindView(view) != nullptr; }));

  // The clock starts before the first send. Started later, it would leave out time in which the
  // service was already granting packets, and the bound would come out too tight.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2000; ++i) flooder.Send(net::CallMsg{view, "StartJump", Delivery::kAll, 0, {}});
  ASSERT_TRUE(PumpUntil([&] { return flooder.HasError(NetError::kRateLimited); }));
  // Gives calls that were already let through time to reach the honest client before they are
  // counted.
  PumpFor(0.3);
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  size_t relayed = honest.events.calls.size();
  EXPECT_GT(relayed, 0u);
  // With 0.5 s elapsed the bound is 100 + 25 + 5 = 130 of the 2000 calls; the last 5 is slack for
  // timing.
  EXPECT_LE(static_cast<double>(relayed), 100 + 50 * elapsed + 5) << "burst plus the sustained rate, no more";

  // The honest member is still heard at once, and the flooder again once it slows down.
  honest.client.Rpc(honestView, "StartJump", Delivery::kAll, {});
  ASSERT_TRUE(PumpUntil([&] { return !flooder.All<net::CallReceivedMsg>().empty(); }));
  // Half a second at 50 packets a second allows about 25 more, ample for the single call below.
  PumpFor(0.5);
  size_t before = honest.events.calls.size();
  // A different name from the flood's, so that a late StartJump cannot pass for this call.
  flooder.Send(net::CallMsg{view, "StartAttack", Delivery::kAll, 0, {}});
  ASSERT_TRUE(PumpUntil([&] { return honest.events.calls.size() > before; }));
  EXPECT_EQ(honest.events.calls.back().name, "StartAttack");
}

TEST_F(FloodingPeer, APeerThatNeverSaysHelloIsDropped) {
  wires.push_back(std::make_unique<WireClient>());
  WireClient& silent = *wires.back();
  ASSERT_TRUE(silent.Connect(server->port()));
  // The pump keeps servicing this peer, so ENet still gets its acknowledgements and the link looks
  // alive; what ends it is the two-second limit on saying hello.
  ASSERT_TRUE(PumpUntil([&] { return silent.disconnected(); }));
}

}  // namespace
}  // namespace wk::test
