#pragma once
// The client's network thread: it owns the ENet host and the one peer to the server, sends what
// the main thread queued and queues what arrives. Nothing here touches game state; RoomClient
// drains the events on the main thread.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/byte_writer.h"
#include "platform/net/enet_runtime.h"
#include "platform/net/net_error.h"
#include "platform/net/peer_timeouts.h"
#include "platform/net/wire_limits.h"

namespace wk::net {

struct LinkEvent {
  enum class Kind { kConnected, kConnectFailed, kDisconnected, kPacket };
  Kind kind = Kind::kPacket;
  NetError cause = NetError::kNone;
  Bytes data;
};

struct LinkSettings {
  std::string host = "127.0.0.1";
  uint16_t port = 27960;
  PeerTimeouts timeouts;
  uint32_t connectTimeoutMs = 5000;
};

class ClientLink {
 public:
  ClientLink() = default;
  ~ClientLink();
  ClientLink(const ClientLink&) = delete;
  ClientLink& operator=(const ClientLink&) = delete;

  // Starts the thread and the connection attempt. Packets sent before the connection is up wait.
  void Start(LinkSettings settings);
  // Thread-safe.
  void Send(Bytes packet, Channel channel);
  // Says goodbye to the server; ends with a kDisconnected event.
  void Disconnect();
  // Stops at once without a goodbye; the server notices only by its peer timeout.
  void Abandon();
  void TakeEvents(std::vector<LinkEvent>& out);
  // True from the connection until the link ends for any cause; readable from any thread.
  bool up() const { return up_.load(); }

 private:
  struct Outgoing {
    Bytes packet;
    Channel channel;
  };
  void Run(LinkSettings settings);
  void Push(LinkEvent e);
  void Join();

  EnetRuntime runtime_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> abandon_{false};
  std::atomic<bool> disconnect_{false};
  std::atomic<bool> up_{false};
  std::mutex mutex_;
  std::vector<Outgoing> outbox_;
  std::vector<LinkEvent> inbox_;
};

}  // namespace wk::net
