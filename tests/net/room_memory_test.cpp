// Peers that connect and never say hello, or send what ENet would hold for them: none can make
// the service hold more than a few packets for it, and one address cannot take the places of
// everyone else.
#include "enet_room_server.h"
#include "platform/net/message_codec.h"
#include "room_fixture.h"

namespace wk::test {
namespace {

using net::NetError;

constexpr const char* kAttackerAddress = "127.0.0.2";

class HelloLessPeers : public RoomFixture {
 protected:
  static rooms::InProcessServerOptions Options() {
    rooms::InProcessServerOptions o;
    o.config.maxClientsPerAddress = 4;
    o.config.helloTimeoutSeconds = 60;  // they stay for the whole test
    return o;
  }
  HelloLessPeers() : RoomFixture(Options()) {}
};

TEST_F(HelloLessPeers, FragmentsThatNeverCompleteHoldOnlyAFewPacketsPerPeer) {
  std::vector<WireClient*> attackers;
  for (int i = 0; i < 4; ++i) {
    WireClient* w = RawWire(kAttackerAddress);
    ASSERT_NE(w, nullptr);
    attackers.push_back(w);
  }
  ASSERT_TRUE(PumpUntil([&] { return server->stats().clients.load() == 4; }));
  for (WireClient* w : attackers) w->SendFirstFragments(300, net::kMaxPacketBytes);
  const rooms::TransportStats& t = server->transportStats();
  constexpr uint64_t kHeld = rooms::EnetRoomServer::kIncomingWaitingBytes;
  ASSERT_TRUE(PumpUntil([&] { return t.peakPeerWaiting.load() >= kHeld; }));
  PumpFor(0.3);  // the rest of the flood arrives; none of it may be kept
  EXPECT_LE(t.peakPeerWaiting.load(), kHeld + net::kMaxPacketBytes);
  TestPeer& honest = InNewRoom();
  EXPECT_TRUE(honest.client.inRoom());
}

TEST_F(HelloLessPeers, OneAddressHoldsOnlyItsShareOfTheConnections) {
  for (int i = 0; i < 4; ++i) ASSERT_NE(RawWire(kAttackerAddress), nullptr) << "connection " << i + 1;
  EXPECT_EQ(RawWire(kAttackerAddress, 1.0), nullptr) << "a fifth connection from the same address";
  // Players from elsewhere still get in.
  TestPeer& honest = InNewRoom();
  EXPECT_TRUE(honest.client.inRoom());
}

TEST_F(HelloLessPeers, APacketOverTheProtocolsSizeEndsItsSendersConnectionAtOnce) {
  WireClient* exact = RawWire(kAttackerAddress);
  WireClient* over = RawWire(kAttackerAddress);
  ASSERT_NE(exact, nullptr);
  ASSERT_NE(over, nullptr);
  net::Bytes largest(net::kMaxPacketBytes, 0);
  largest[0] = net::kOpcodeOf<net::JoinLobbyMsg>;
  exact->SendRaw(largest);
  net::Bytes larger(net::kMaxPacketBytes + 1, 0);
  larger[0] = net::kOpcodeOf<net::JoinLobbyMsg>;
  over->SendRaw(larger);
  ASSERT_TRUE(PumpUntil([&] { return over->disconnected() && exact->HasError(NetError::kMalformed); }));
  EXPECT_EQ(over->disconnectCause(), NetError::kTooLarge);
  EXPECT_FALSE(exact->disconnected()) << "a packet of the largest size is only malformed";
  EXPECT_EQ(server->transportStats().oversizeDropped.load(), 1u);
}

}  // namespace
}  // namespace wk::test
