#pragma once
// A bare peer that speaks the room protocol directly, without the client library's checks: it
// sends whatever a test builds, forged or broken, and keeps every message the service answers.
// It can come from another loopback address (127.0.0.2, ...), take its traffic slowly, and send
// ENet fragments that never complete.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/byte_writer.h"
#include "platform/net/enet_runtime.h"
#include "platform/net/wire_limits.h"
#include "platform/net/wire_messages.h"

struct _ENetHost;
struct _ENetPeer;

namespace wk::test {

class WireClient {
 public:
  // `source`: the local address to send from; loopback by default.
  explicit WireClient(const char* source = nullptr);
  ~WireClient();
  WireClient(const WireClient&) = delete;
  WireClient& operator=(const WireClient&) = delete;

  // Connects at the transport level only; true once ENet is connected within `seconds`.
  bool Connect(uint16_t port, double seconds = 10);
  void Send(const net::ClientMessage& m, net::Channel channel = net::Channel::kReliable);
  void SendRaw(const net::Bytes& packet, net::Channel channel = net::Channel::kReliable);
  // Sends and receives what is due; call it often (the fixture's pump does).
  void Service();
  // Stops answering and forgets the connection without a goodbye.
  void GoSilent();
  // From now on Service() does its work (and so acknowledges what arrived) at most once per
  // `seconds`: a receiver on a slow or stalled link. 0 for every call again.
  void SetServiceInterval(double seconds) { serviceInterval_ = seconds; }
  // Sends `count` reliable packets of `totalBytes` each on the stream channel, of which only the
  // first fragment ever goes out: memory a careless server would hold for the rest.
  void SendFirstFragments(int count, uint32_t totalBytes);

  bool disconnected() const { return disconnected_; }
  // The cause the service gave when it disconnected us (kNone for none or no cause).
  net::NetError disconnectCause() const { return disconnectCause_; }
  const std::vector<net::ServerMessage>& received() const { return received_; }
  template <typename T>
  std::vector<T> All() const {
    std::vector<T> out;
    for (const auto& m : received_) {
      if (const T* t = std::get_if<T>(&m)) out.push_back(*t);
    }
    return out;
  }
  template <typename T>
  std::optional<T> Last() const {
    for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
      if (const T* t = std::get_if<T>(&*it)) return *t;
    }
    return std::nullopt;
  }
  bool HasError(net::NetError code) const;

 private:
  net::EnetRuntime runtime_;
  _ENetHost* host_ = nullptr;
  _ENetPeer* peer_ = nullptr;
  bool disconnected_ = false;
  net::NetError disconnectCause_ = net::NetError::kNone;
  bool silent_ = false;
  double serviceInterval_ = 0;
  double lastService_ = 0;
  uint16_t nextFragmentSequence_ = 1;
  std::vector<net::ServerMessage> received_;
};

}  // namespace wk::test
