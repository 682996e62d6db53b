#include "enet_room_server.h"

#include <enet/enet.h>

#include <chrono>

#include "platform/net/wire_limits.h"

namespace wk::rooms {
namespace {

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

}  // namespace

EnetRoomServer::EnetRoomServer(EnetServerOptions options, std::vector<const net::Contract*> contracts,
                               const Logger& log)
    : options_(std::move(options)), log_(log), service_(std::move(contracts), options_.config, *this, log) {}

EnetRoomServer::~EnetRoomServer() {
  if (host_) enet_host_destroy(host_);
}

bool EnetRoomServer::Open(std::string* error) {
  if (!runtime_.ok()) {
    *error = "ENet did not initialise";
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, options_.bind.c_str()) != 0) {
    *error = "bad bind address " + options_.bind;
    return false;
  }
  address.port = options_.port;
  size_t peerLimit = std::min<size_t>(options_.config.maxClients + 16, ENET_PROTOCOL_MAXIMUM_PEER_ID);
  host_ = enet_host_create(&address, peerLimit, net::kChannelCount, 0, 0);
  if (!host_) {
    *error = "cannot bind " + options_.bind + ":" + std::to_string(options_.port);
    return false;
  }
  // ENet refuses to reassemble anything far larger than a valid packet; what it lets through above
  // the limit reaches the service, which answers it with an error.
  host_->maximumPacketSize = 2 * net::kMaxPacketBytes;
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return true;
}

void EnetRoomServer::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) {
    HandleEvents(2, NowSeconds());
    service_.Tick(NowSeconds());
    enet_host_flush(host_);
  }
  ShutDownGracefully();
}

void EnetRoomServer::HandleEvents(int timeoutMs, double now) {
  ENetEvent ev;
  int r = enet_host_service(host_, &ev, static_cast<enet_uint32>(timeoutMs));
  while (r > 0) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: {
        PeerId id = nextPeer_++;
        ev.peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        const net::PeerTimeouts& t = options_.timeouts;
        enet_peer_timeout(ev.peer, t.timeoutLimit, t.timeoutMinimumMs, t.timeoutMaximumMs);
        enet_peer_ping_interval(ev.peer, t.pingIntervalMs);
        peers_[id] = ev.peer;
        service_.OnConnect(id, now);
        // Packets that came in the same datagram as the handshake's last acknowledgement are
        // queued on the peer but never dispatched as events of their own: collect them here, or
        // a client's hello could wait until it sends something else.
        enet_uint8 channel = 0;
        while (ENetPacket* early = enet_peer_receive(ev.peer, &channel)) {
          service_.OnPacket(id, std::span<const uint8_t>(early->data, early->dataLength), now);
          enet_packet_destroy(early);
        }
        break;
      }
      case ENET_EVENT_TYPE_RECEIVE: {
        PeerId id = IdOf(ev.peer);
        if (id != 0) service_.OnPacket(id, std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength), now);
        enet_packet_destroy(ev.packet);
        break;
      }
      case ENET_EVENT_TYPE_DISCONNECT: {
        PeerId id = IdOf(ev.peer);
        if (id != 0) {
          peers_.erase(id);
          service_.OnDisconnect(id, now);
        }
        ev.peer->data = nullptr;
        break;
      }
      case ENET_EVENT_TYPE_NONE: break;
    }
    r = enet_host_service(host_, &ev, 0);
  }
}

void EnetRoomServer::Send(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel) {
  enet_uint32 flags = channel == net::Channel::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* p = enet_packet_create(packet.data(), packet.size(), flags);
  if (!p) return;
  for (PeerId id : to) {
    auto it = peers_.find(id);
    if (it != peers_.end()) enet_peer_send(it->second, static_cast<enet_uint8>(channel), p);
  }
  // ENet frees a packet once every peer it was queued on has sent it; one queued nowhere is ours.
  if (p->referenceCount == 0) enet_packet_destroy(p);
}

void EnetRoomServer::Disconnect(PeerId peer, net::NetError cause) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  enet_peer_disconnect_later(it->second, static_cast<enet_uint32>(cause));
}

void EnetRoomServer::ShutDownGracefully() {
  log_.Log(LogLevel::kInfo, "shutting down; telling " + std::to_string(peers_.size()) + " clients");
  service_.Shutdown();
  enet_host_flush(host_);
  double deadline = NowSeconds() + 1.0;
  while (!peers_.empty() && NowSeconds() < deadline) HandleEvents(10, NowSeconds());
  for (auto& [id, peer] : peers_) enet_peer_reset(peer);
  peers_.clear();
}

}  // namespace wk::rooms
