#pragma once
// The room service on an ENet host: binds, runs the service loop until asked to stop, then tells
// every client and lets the goodbyes go out.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "outbox.h"
#include "platform/net/contract.h"
#include "platform/net/enet_runtime.h"
#include "platform/net/peer_timeouts.h"
#include "room_service.h"
#include "server_config.h"
#include "server_log.h"

struct _ENetHost;
struct _ENetPeer;

namespace wk::rooms {

struct EnetServerOptions {
  std::string bind = "127.0.0.1";
  uint16_t port = 27960;  // 0: any free port
  net::PeerTimeouts timeouts;
  ServerConfig config;
};

class EnetRoomServer final : public Outbox {
 public:
  EnetRoomServer(EnetServerOptions options, std::vector<const net::Contract*> contracts, const Logger& log);
  ~EnetRoomServer() override;
  EnetRoomServer(const EnetRoomServer&) = delete;
  EnetRoomServer& operator=(const EnetRoomServer&) = delete;

  // Binds the socket; false with `error` set when it cannot.
  bool Open(std::string* error);
  const std::string& boundAddress() const { return options_.bind; }
  uint16_t port() const { return port_; }

  // Serves until `stop` becomes true, then shuts down within about a second.
  void Run(const std::atomic<bool>& stop);

  const ServiceStats& stats() const { return service_.stats(); }

  void Send(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel) override;
  void Disconnect(PeerId peer, net::NetError cause) override;

 private:
  void HandleEvents(int timeoutMs, double now);
  void ShutDownGracefully();

  EnetServerOptions options_;
  const Logger& log_;
  net::EnetRuntime runtime_;
  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  RoomService service_;
  std::unordered_map<PeerId, _ENetPeer*> peers_;
  PeerId nextPeer_ = 1;
};

}  // namespace wk::rooms
