#pragma once
// A room service in-process on a loopback port and as many clients as a test needs, all pumped
// together until a condition holds (with a generous deadline, so a slow machine only waits).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "in_process_server.h"
#include "multiplayer/message_contract.h"
#include "platform/net/room_client.h"
#include "recorder.h"
#include "wire_client.h"

namespace wk::test {

inline constexpr const char* kTestAppId = "wildkin-test";

// Peer timeouts of the service and every client in these tests: a silent peer is dropped within
// eight seconds. Only one test waits for such a drop; every other test must never see one, even on
// a starved two-core machine running the sanitized suite in parallel.
inline constexpr net::PeerTimeouts kTestPeerTimeouts{100, 8, 5000, 8000};

struct TestPeer {
  explicit TestPeer(const net::Contract& contract) : client(contract) { client.AddListener(&events); }
  net::RoomClient client;
  Recorder events;
  int32_t actor() const { return client.localActor(); }
};

class RoomFixture : public ::testing::Test {
 protected:
  RoomFixture();
  explicit RoomFixture(rooms::InProcessServerOptions options);

  // Polls every client and wire peer until `done` holds; false if the deadline passed first.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 15);
  // Keeps pumping for a moment (to show that something does NOT arrive).
  void PumpFor(double seconds);

  TestPeer& AddPeer(const net::Contract& contract = MessageContract());
  // A client connected (OnConnected seen).
  TestPeer& Connected(const std::string& nickname = "", const std::string& appId = kTestAppId,
                      const std::string& version = "2.0");
  // A connected client that created a room and is in it.
  TestPeer& InNewRoom(const std::string& nickname = "");
  // A connected client that joined a room at random and is in it.
  TestPeer& InRandomRoom(const std::string& nickname = "");
  // A six-player room: the first created it, the others joined in order (actors 1..6).
  std::vector<TestPeer*> FullRoom(int players = 6);
  // A wire peer connected and introduced (Welcome received).
  WireClient& Wire(const std::string& version = "2.0", const std::string& appId = kTestAppId);
  // A wire peer from `source` (a loopback address), connected at the transport level only: it has
  // not said hello. Null when the connection was not made within `seconds`.
  WireClient* RawWire(const char* source = nullptr, double seconds = 10);

  std::vector<std::string> LogLines();

  std::mutex logMutex_;
  std::vector<std::string> logLines_;
  std::unique_ptr<rooms::InProcessServer> server;
  std::vector<std::unique_ptr<TestPeer>> peers;
  std::vector<std::unique_ptr<WireClient>> wires;
};

// The player character's creation data for a client.
net::NetValues PlayerData(const net::RoomClient& c, int strength = 100);

}  // namespace wk::test
