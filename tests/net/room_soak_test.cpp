// Garbage, a slow receiver and a flood at once, beside an honest room, with the service's limits
// as they ship: the honest room loses none of its calls, and what the service holds for any one
// peer stays within its budgets. (The honest room's latency under this load is measured by the
// rooms abuse benchmark.)
#include <map>
#include <random>
#include <set>

#include "enet_room_server.h"
#include "platform/net/message_codec.h"
#include "room_fixture.h"

namespace wk::test {
namespace {

using net::Delivery;
using net::NetError;

class Soak : public RoomFixture {};

TEST_F(Soak, GarbageASlowReceiverAndAFloodLeaveAnHonestRoomWholeAndTheServiceWithinBudget) {
  // The attackers' room, full so that random joins pass it by: five flooders and one member that
  // acknowledges every 200 ms.
  std::vector<WireClient*> attackRoom;
  for (int i = 0; i < 6; ++i) {
    WireClient* w = RawWire(i < 5 ? "127.0.0.2" : "127.0.0.3");
    ASSERT_NE(w, nullptr);
    w->Send(net::HelloMsg{net::kProtocolVersion, kTestAppId, "2.0", "a"});
    w->Send(i == 0 ? net::ClientMessage{net::CreateRoomMsg{"", 6, true, true}}
                   : net::ClientMessage{net::JoinRandomRoomMsg{}});
    ASSERT_TRUE(PumpUntil([&] { return w->Last<net::JoinedRoomMsg>().has_value(); }));
    attackRoom.push_back(w);
  }
  std::vector<int32_t> floodViews;
  for (int i = 0; i < 5; ++i) {
    WireClient& w = *attackRoom[static_cast<size_t>(i)];
    int32_t view = w.Last<net::JoinedRoomMsg>()->localActor * net::kViewIdsPerActor + 1;
    const std::string userId = w.Last<net::WelcomeMsg>()->userId;
    w.Send(net::InstantiateMsg{view, "Brackenmoor/Player", false, {}, {},
                               {int32_t{0}, int32_t{0}, int32_t{1}, std::string("f"), userId}});
    floodViews.push_back(view);
  }
  WireClient& slow = *attackRoom[5];
  ASSERT_TRUE(PumpUntil([&] { return slow.All<net::ObjectCreatedMsg>().size() == 5; }));
  slow.SetServiceInterval(0.2);
  // Garbage from peers that never say hello.
  std::vector<WireClient*> garbage;
  for (int i = 0; i < 4; ++i) {
    WireClient* w = RawWire("127.0.0.4");
    ASSERT_NE(w, nullptr);
    garbage.push_back(w);
  }

  // The honest room.
  std::vector<TestPeer*> honest{&InNewRoom(), &InRandomRoom(), &InRandomRoom()};
  std::vector<int32_t> views;
  for (TestPeer* p : honest) {
    ASSERT_EQ(p->client.room().serial, honest[0]->client.room().serial);
    views.push_back(p->client.Instantiate("Duskwater/Player", {}, {}, PlayerData(p->client)));
  }
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : honest) {
      if (p->client.views().size() != 3) return false;
    }
    return true;
  }));

  std::mt19937 rng(7);
  const std::string name(net::kMaxNameBytes, 'x');
  const int kCalls = 40;
  int sent = 0;
  auto start = std::chrono::steady_clock::now();
  auto next = start;
  while (sent < kCalls) {
    for (size_t i = 0; i < floodViews.size(); ++i) {
      for (int k = 0; k < 20; ++k) {
        attackRoom[i]->Send(net::CallMsg{floodViews[i], "ShowJoinedRoomMessage", Delivery::kOthers, 0, {name}});
      }
    }
    for (WireClient* g : garbage) {
      net::Bytes junk(1 + rng() % 300);
      for (auto& b : junk) b = static_cast<uint8_t>(rng());
      g->SendRaw(junk);
      g->SendFirstFragments(4, net::kMaxPacketBytes);
    }
    if (std::chrono::steady_clock::now() >= next) {
      next += std::chrono::milliseconds(50);
      for (size_t i = 0; i < honest.size(); ++i) {
        float t = static_cast<float>(sent);
        honest[i]->client.WriteState(views[i], {t, 0, 0, 0, 0, 0, 1, 0, 0, 100, 0});
        ASSERT_EQ(
            honest[i]->client.Rpc(views[i], "DoDamage", Delivery::kAllViaServer, {int32_t{sent}, views[i], views[i]}),
            NetError::kNone);
      }
      ++sent;
    }
    PumpFor(0.005);
  }

  // Every member of the honest room saw every call, each sender's in its order, and states
  // from both others.
  ASSERT_TRUE(PumpUntil([&] {
    for (TestPeer* p : honest) {
      if (p->events.calls.size() != static_cast<size_t>(kCalls) * honest.size()) return false;
    }
    return true;
  }));
  for (TestPeer* p : honest) {
    std::map<int32_t, int32_t> expected;
    for (const auto& c : p->events.calls) EXPECT_EQ(std::get<int32_t>(c.args[0]), expected[c.sender]++);
    std::set<int32_t> streamers;
    for (const auto& s : p->events.states) streamers.insert(s.sender);
    EXPECT_EQ(streamers.size(), honest.size() - 1) << "actor " << p->actor();
    EXPECT_TRUE(p->events.errors.empty()) << "actor " << p->actor();
  }
  // Budgets, not timings: per peer, and for the rooms' state.
  const rooms::ServerConfig limits;
  const rooms::TransportStats& t = server->transportStats();
  EXPECT_LE(t.peakPeerBacklog.load(), limits.backlog.reliableHardBytes + limits.backlog.streamBytes);
  EXPECT_LE(t.peakPeerWaiting.load(), rooms::EnetRoomServer::kIncomingWaitingBytes + net::kMaxPacketBytes);
  EXPECT_GT(server->stats().rateLimited.load(), 0u) << "the flood was held at the door";
  ASSERT_TRUE(PumpUntil([&] { return server->stats().roomEntries.load() == 5 + 3; }))
      << "the rooms hold their characters, nothing else: " << server->stats().roomEntries.load();
}

}  // namespace
}  // namespace wk::test
