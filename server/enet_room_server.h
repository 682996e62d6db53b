#pragma once
// The room service on an ENet host: binds, runs the service loop until asked to stop, then tells
// every client and lets the goodbyes go out. Between the service and ENet it keeps each
// recipient's backlog, so that ENet only ever holds a little per peer however slowly the peer
// takes its traffic, and it keeps what one address or one peer may make ENet hold to a budget.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "outbox.h"
#include "peer_backlog.h"
#include "platform/net/contract.h"
#include "platform/net/enet_runtime.h"
#include "platform/net/peer_timeouts.h"
#include "room_service.h"
#include "server_config.h"
#include "server_log.h"
#include "transport_stats.h"

struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

namespace wk::rooms {

struct EnetServerOptions {
  std::string bind = "127.0.0.1";
  uint16_t port = 27960;  // 0: any free port
  net::PeerTimeouts timeouts;
  ServerConfig config;
};

class EnetRoomServer final : public Outbox {
 public:
  // Incoming data ENet may hold for one peer while reassembling or before the service takes it:
  // a few whole packets. Without this bound a peer that never completes a packet could make ENet
  // hold 32 MiB.
  static constexpr size_t kIncomingWaitingBytes = 8 * net::kMaxPacketBytes;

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
  const TransportStats& transportStats() const { return transport_; }

  void Send(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel) override;
  void Disconnect(PeerId peer, net::NetError cause) override;

 private:
  struct Link {
    _ENetPeer* peer = nullptr;
    PeerBacklog backlog;
    size_t handed = 0;     // bytes given to ENet since its queue for the peer was last seen empty
    bool pending = false;  // listed in pending_
    bool closing = false;  // told to go; nothing more is sent
  };

  static int Intercept(_ENetHost* host, _ENetEvent* event);
  void HandleEvents(int timeoutMs, double now);
  void OnConnect(_ENetPeer* peer, double now);
  // Hands each recipient's backlog to ENet as far as ENet has sent what it was given.
  void Feed(double now);
  bool HasRoom(Link& link);
  void Hand(Link& link, const uint8_t* data, size_t size, net::Channel channel);
  void QueueFor(PeerId id, Link& link, const PeerBacklog::Packet& packet, net::Channel channel);
  // Ends a peer's connection from the transport's side and tells the service it is gone.
  void Drop(PeerId id, net::NetError cause, const char* why, double now);
  void DropOffenders(double now);
  void SampleWaiting(double now);
  void ShutDownGracefully();

  EnetServerOptions options_;
  const Logger& log_;
  net::EnetRuntime runtime_;
  _ENetHost* host_ = nullptr;
  uint16_t port_ = 0;
  RoomService service_;
  TransportStats transport_;
  std::unordered_map<PeerId, Link> peers_;
  std::vector<PeerId> pending_;  // peers whose backlog is not empty
  std::vector<PeerId> toDrop_;   // found too slow while the service was sending
  std::vector<_ENetPeer*> oversize_;
  double nextWaitingSample_ = 0;
  PeerId nextPeer_ = 1;
};

}  // namespace wk::rooms
