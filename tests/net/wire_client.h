#pragma once
// A bare peer that speaks the room protocol directly, without the client library's checks: it
// sends whatever a test builds, forged or broken, and keeps every message the service answers.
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
  WireClient();
  ~WireClient();
  WireClient(const WireClient&) = delete;
  WireClient& operator=(const WireClient&) = delete;

  // Connects at the transport level only; true once ENet is connected.
  bool Connect(uint16_t port);
  void Send(const net::ClientMessage& m, net::Channel channel = net::Channel::kReliable);
  void SendRaw(const net::Bytes& packet, net::Channel channel = net::Channel::kReliable);
  // Sends and receives what is due; call it often (the fixture's pump does).
  void Service();
  // Stops answering and forgets the connection without a goodbye.
  void GoSilent();

  bool disconnected() const { return disconnected_; }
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
  bool silent_ = false;
  std::vector<net::ServerMessage> received_;
};

}  // namespace wk::test
