// What the service holds for a recipient that does not take its traffic as fast as it comes: the
// oldest streamed states go first, reliable traffic is kept in order up to a budget, and a
// recipient that stays behind is cut off rather than let the service grow.
#include "peer_backlog.h"
#include "room_fixture.h"

namespace wk::test {
namespace {

using net::Channel;
using net::Delivery;
using net::NetError;
using rooms::PeerBacklog;

PeerBacklog::Packet Bytes(size_t size, uint8_t tag) { return std::make_shared<const net::Bytes>(size, tag); }

rooms::BacklogLimits SmallLimits() {
  rooms::BacklogLimits l;
  l.streamBytes = 3 * PeerBacklog::Cost(100);
  l.reliableBytes = 4 * PeerBacklog::Cost(100);
  l.graceSeconds = 1;
  l.reliableHardBytes = 8 * PeerBacklog::Cost(100);
  return l;
}

TEST(PeerBacklog, StreamedStatesBeyondTheirBudgetLoseTheOldestAndReliableOnesKeepTheirOrder) {
  PeerBacklog b(SmallLimits());
  size_t dropped = 0;
  for (uint8_t i = 1; i <= 5; ++i) dropped += b.Push(Bytes(100, i), Channel::kStream);
  b.Push(Bytes(100, 101), Channel::kReliable);
  b.Push(Bytes(100, 102), Channel::kReliable);
  EXPECT_EQ(dropped, 2u);
  std::vector<std::pair<Channel, uint8_t>> out;
  PeerBacklog::Packet p;
  Channel c;
  while (b.Pop(&p, &c)) out.emplace_back(c, p->front());
  EXPECT_EQ(out, (std::vector<std::pair<Channel, uint8_t>>{{Channel::kReliable, 101},
                                                           {Channel::kReliable, 102},
                                                           {Channel::kStream, 3},
                                                           {Channel::kStream, 4},
                                                           {Channel::kStream, 5}}));
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(b.bytes(), 0u);
}

TEST(PeerBacklog, ARecipientIsTooSlowPastTheGraceOverBudgetOrAtOnceOverTheHardLimit) {
  struct Step {
    double at;
    int reliable;  // packets of 100 bytes queued at that moment
    bool tooSlow;
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"within budget it never is", {{0, 4, false}, {5, 4, false}}},
      {"over budget within the grace", {{0, 5, false}, {0.9, 5, false}}},
      {"over budget past the grace", {{0, 5, false}, {1.1, 5, true}}},
      {"back within budget restarts the clock", {{0, 5, false}, {0.9, 4, false}, {1.5, 5, false}, {2.4, 5, false}}},
      {"over the hard limit at once", {{0, 9, true}}},
  };
  for (const Case& k : cases) {
    PeerBacklog b(SmallLimits());
    int queued = 0;
    for (const Step& s : k.steps) {
      PeerBacklog::Packet p;
      Channel c;
      while (queued > s.reliable && b.Pop(&p, &c)) --queued;
      for (; queued < s.reliable; ++queued) b.Push(Bytes(100, 0), Channel::kReliable);
      EXPECT_EQ(b.TooSlow(s.at), s.tooSlow) << k.what << " at " << s.at;
    }
  }
}

class SlowReceivers : public RoomFixture {
 protected:
  static rooms::InProcessServerOptions Options() {
    rooms::InProcessServerOptions o;
    // Senders may flood here: the point is what the service holds for the one who cannot keep up.
    o.config.rate = {5000, 5000, 8 << 20, 8 << 20};
    o.config.backlog.streamBytes = 4 * 1024;
    o.config.backlog.reliableBytes = 16 * 1024;
    o.config.backlog.graceSeconds = 0.5;
    o.config.backlog.reliableHardBytes = 64 * 1024;
    o.config.backlog.transportBytes = 8 * 1024;
    // ENet would drop a peer that stopped acknowledging on its own; here the backlog must.
    o.timeouts = net::PeerTimeouts{100, 32, 30000, 60000};
    return o;
  }
  SlowReceivers() : RoomFixture(Options()) {}

  int32_t SpawnWirePlayer(WireClient& w) {
    int32_t actor = w.Last<net::JoinedRoomMsg>()->localActor;
    int32_t view = actor * net::kViewIdsPerActor + 1;
    const std::string userId = w.Last<net::WelcomeMsg>()->userId;
    w.Send(net::InstantiateMsg{view, "Emberpeak/Player", false, {}, {},
                               {int32_t{0}, int32_t{0}, int32_t{100}, std::string("w"), userId}});
    return view;
  }
};

TEST_F(SlowReceivers, AMemberThatCannotKeepUpIsCutOffWithItsBacklogBoundedAndAnotherRoomGoesOn) {
  // The flooded room: a flooder and a member that stops taking its traffic. It is closed, so that
  // the honest players below get a room of their own.
  WireClient& flooder = Wire();
  flooder.Send(net::CreateRoomMsg{"", 6, true, true});
  ASSERT_TRUE(PumpUntil([&] { return flooder.Last<net::JoinedRoomMsg>().has_value(); }));
  WireClient& slow = Wire();
  slow.Send(net::JoinRandomRoomMsg{});
  ASSERT_TRUE(PumpUntil([&] { return slow.Last<net::JoinedRoomMsg>().has_value(); }));
  flooder.Send(net::SetRoomOpenMsg{false});
  int32_t floodView = SpawnWirePlayer(flooder);
  ASSERT_TRUE(PumpUntil([&] { return slow.Last<net::ObjectCreatedMsg>().has_value(); }));

  TestPeer& a = InNewRoom();
  TestPeer& b = InRandomRoom();
  ASSERT_EQ(b.client.room().serial, a.client.room().serial);
  int32_t aView = a.client.Instantiate("Duskwater/Player", {}, {}, PlayerData(a.client));
  ASSERT_TRUE(PumpUntil([&] { return b.client.FindView(aView) != nullptr; }));

  slow.SetServiceInterval(1e9);
  const std::string name(net::kMaxNameBytes, 'x');
  for (int i = 0; i < 20; ++i) ASSERT_EQ(a.client.Rpc(aView, "StartJump", Delivery::kAll, {}), NetError::kNone);
  // The flooder goes on until the slow member is gone; the honest room's calls arrive meanwhile.
  const rooms::TransportStats& t = server->transportStats();
  ASSERT_TRUE(PumpUntil([&] {
    if (!flooder.Last<net::PlayerLeftMsg>()) {
      for (int i = 0; i < 50; ++i) {
        flooder.Send(net::CallMsg{floodView, "ShowJoinedRoomMessage", Delivery::kOthers, 0, {name}});
      }
    }
    return flooder.Last<net::PlayerLeftMsg>().has_value() && b.events.CallNames(aView).size() == 20;
  })) << "flooder told "
      << flooder.Last<net::PlayerLeftMsg>().has_value() << ", calls " << b.events.CallNames(aView).size()
      << ", dropped " << t.slowDropped.load() << ", peak backlog " << t.peakPeerBacklog.load();
  // Once it listens again it hears why.
  slow.SetServiceInterval(0);
  ASSERT_TRUE(PumpUntil([&] { return slow.disconnected(); }));
  EXPECT_EQ(slow.disconnectCause(), NetError::kTooSlow);
  EXPECT_EQ(t.slowDropped.load(), 1u);
  EXPECT_LE(t.peakPeerBacklog.load(), 64 * 1024 + PeerBacklog::Cost(net::kMaxPacketBytes));
  EXPECT_TRUE(b.events.errors.empty());
  EXPECT_FALSE(flooder.disconnected());
}

}  // namespace
}  // namespace wk::test
