/*
 * Runs a service inside the test process and drives it with clients that are polled from the
 * test's own thread. Nothing moves on the client side unless PumpUntil runs, so each helper that
 * needs an answer waits through it. The helpers build on one another: a full room is a new room
 * plus random joins, and both start from a connected client. A failed step is recorded and the
 * helper still returns its peer.
 */
#include "room_fixture.h"

#include <chrono>
#include <thread>

#include "platform/net/wire_limits.h"

namespace wk::test {
namespace {

rooms::InProcessServerOptions DefaultOptions() { return {}; }

}  // namespace

RoomFixture::RoomFixture() : RoomFixture(DefaultOptions()) {}

RoomFixture::RoomFixture(rooms::InProcessServerOptions options) {
  // The tests' patient timeouts, unless a fixture asks for longer ones.
  if (options.timeouts.timeoutMaximumMs < kTestPeerTimeouts.timeoutMaximumMs) options.timeouts = kTestPeerTimeouts;
  options.logLevel = rooms::LogLevel::kWarn;
  // The log members are declared before the server and so destroyed after it, which lets the sink
  // be called even while the server shuts down. The line is copied because a string_view does not
  // own its text.
  options.logSink = [this](rooms::LogLevel, std::string_view line) {
    std::lock_guard lock(logMutex_);
    logLines_.emplace_back(line);
  };
  server = std::make_unique<rooms::InProcessServer>(std::move(options));
}

std::vector<std::string> RoomFixture::LogLines() {
  std::lock_guard lock(logMutex_);
  return logLines_;
}

bool RoomFixture::PumpUntil(const std::function<bool()>& done, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    for (auto& p : peers) p->client.Poll();
    for (auto& w : wires) w->Service();
    // The condition is tested after a round of polling and before the deadline, so even a zero
    // timeout polls once and a success in the last round counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void RoomFixture::PumpFor(double seconds) {
  PumpUntil([] { return false; }, seconds);
}

TestPeer& RoomFixture::AddPeer(const net::Contract& contract) {
  // Peers are held by pointer, so references given out earlier survive the vector's growth, and
  // the listener address registered in TestPeer stays valid.
  peers.push_back(std::make_unique<TestPeer>(contract));
  return *peers.back();
}

TestPeer& RoomFixture::Connected(const std::string& nickname, const std::string& appId, const std::string& version) {
  TestPeer& p = AddPeer();
  net::ConnectSettings s;
  s.port = server->port();
  s.appId = appId;
  s.gameVersion = version;
  s.nickname = nickname;
  s.timeouts = kTestPeerTimeouts;
  EXPECT_EQ(p.client.Connect(s), net::NetError::kNone);
  EXPECT_TRUE(PumpUntil([&] { return p.client.isConnectedAndReady(); })) << "client did not connect";
  return p;
}

TestPeer& RoomFixture::InNewRoom(const std::string& nickname) {
  TestPeer& p = Connected(nickname);
  EXPECT_EQ(p.client.CreateRoom({"", kMultiplayerMaxPlayers, true, true}), net::NetError::kNone);
  EXPECT_TRUE(PumpUntil([&] { return p.client.inRoom(); })) << "room not created";
  return p;
}

TestPeer& RoomFixture::InRandomRoom(const std::string& nickname) {
  TestPeer& p = Connected(nickname);
  EXPECT_EQ(p.client.JoinRandomRoom(), net::NetError::kNone);
  // A refusal ends the wait as well, so a failed join is reported at once instead of at the
  // deadline.
  EXPECT_TRUE(PumpUntil([&] { return p.client.inRoom() || !p.events.randomJoinFailures.empty(); }));
  EXPECT_TRUE(p.client.inRoom()) << "random join failed";
  return p;
}

std::vector<TestPeer*> RoomFixture::FullRoom(int players) {
  std::vector<TestPeer*> room{&InNewRoom("p1")};
  // Each join completes before the next starts, which is what makes actor numbers follow the order
  // of the vector.
  for (int i = 2; i <= players; ++i) room.push_back(&InRandomRoom("p" + std::to_string(i)));
  // Everyone has heard of everyone.
  EXPECT_TRUE(PumpUntil([&] {
    for (TestPeer* p : room) {
      if (static_cast<int>(p->client.players().size()) != players) return false;
    }
    return true;
  }));
  return room;
}

WireClient& RoomFixture::Wire(const std::string& version, const std::string& appId) {
  wires.push_back(std::make_unique<WireClient>());
  WireClient& w = *wires.back();
  EXPECT_TRUE(w.Connect(server->port()));
  w.Send(net::HelloMsg{net::kProtocolVersion, appId, version, "wire"});
  // A disconnect also ends the wait and passes, so a test can introduce a peer that the service
  // turns away.
  EXPECT_TRUE(PumpUntil([&] { return w.Last<net::WelcomeMsg>().has_value() || w.disconnected(); }));
  return w;
}

WireClient* RoomFixture::RawWire(const char* source, double seconds) {
  wires.push_back(std::make_unique<WireClient>(source));
  WireClient& w = *wires.back();
  // On failure the peer stays in wires and is still serviced by later pumping.
  return w.Connect(server->port(), seconds) ? &w : nullptr;
}

net::NetValues PlayerData(const net::RoomClient& c, int strength) {
  return {int32_t{1}, int32_t{2}, int32_t{strength}, std::string("Name") + std::to_string(c.localActor()),
          c.userId()};
}

}  // namespace wk::test
