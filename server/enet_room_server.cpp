#include "enet_room_server.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>

#include "datagram_guard.h"
#include "platform/net/wire_limits.h"

namespace wk::rooms {
namespace {

double NowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

PeerId IdOf(const ENetPeer* peer) { return static_cast<PeerId>(reinterpret_cast<uintptr_t>(peer->data)); }

// Where the datagram intercept lists the peers it caught, for the server whose host is being
// serviced on this thread (ENet hands the intercept no context of its own).
thread_local std::vector<ENetPeer*>* tOffenders = nullptr;

void RaisePeak(std::atomic<uint64_t>& peak, uint64_t value) {
  uint64_t seen = peak.load(std::memory_order_relaxed);
  while (value > seen && !peak.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
  }
}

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
  // ENet reassembles nothing larger than a valid packet and holds only a few packets per peer;
  // one address holds only so many connections (ENet ignores further connection requests).
  host_->maximumPacketSize = net::kMaxPacketBytes;
  host_->maximumWaitingData = kIncomingWaitingBytes;
  host_->duplicatePeers = std::max<size_t>(options_.config.maxClientsPerAddress, 1);
  host_->intercept = &EnetRoomServer::Intercept;
  ENetAddress bound{};
  enet_socket_get_address(host_->socket, &bound);
  port_ = bound.port;
  return true;
}

void EnetRoomServer::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_relaxed)) {
    HandleEvents(2, NowSeconds());
    double now = NowSeconds();
    DropOffenders(now);
    service_.Tick(now);
    Feed(now);
    SampleWaiting(now);
    enet_host_flush(host_);
  }
  ShutDownGracefully();
}

int EnetRoomServer::Intercept(ENetHost* host, ENetEvent* /*event*/) {
  if (!tOffenders) return 0;
  auto index = OversizeFragmentSender(std::span<const uint8_t>(host->receivedData, host->receivedDataLength),
                                      host->maximumPacketSize);
  if (!index || *index >= host->peerCount) return 0;
  ENetPeer* peer = &host->peers[*index];
  if (peer->state != ENET_PEER_STATE_CONNECTED || peer->address.host != host->receivedAddress.host ||
      peer->address.port != host->receivedAddress.port) {
    return 0;  // not a datagram of a connected peer: ENet ignores it anyway
  }
  tOffenders->push_back(peer);
  return 1;  // dropped before ENet sees it
}

void EnetRoomServer::HandleEvents(int timeoutMs, double now) {
  tOffenders = &oversize_;
  ENetEvent ev;
  int r = enet_host_service(host_, &ev, static_cast<enet_uint32>(timeoutMs));
  while (r > 0) {
    switch (ev.type) {
      case ENET_EVENT_TYPE_CONNECT: OnConnect(ev.peer, now); break;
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
  tOffenders = nullptr;
}

void EnetRoomServer::OnConnect(ENetPeer* peer, double now) {
  PeerId id = nextPeer_++;
  peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
  const net::PeerTimeouts& t = options_.timeouts;
  enet_peer_timeout(peer, t.timeoutLimit, t.timeoutMinimumMs, t.timeoutMaximumMs);
  enet_peer_ping_interval(peer, t.pingIntervalMs);
  peers_.emplace(id, Link{peer, PeerBacklog(options_.config.backlog)});
  service_.OnConnect(id, now);
  // Packets that came in the same datagram as the handshake's last acknowledgement are queued on
  // the peer but never dispatched as events of their own: collect them here, or a client's hello
  // could wait until it sends something else.
  enet_uint8 channel = 0;
  while (ENetPacket* early = enet_peer_receive(peer, &channel)) {
    service_.OnPacket(id, std::span<const uint8_t>(early->data, early->dataLength), now);
    enet_packet_destroy(early);
  }
}

bool EnetRoomServer::HasRoom(Link& link) {
  if (enet_list_empty(&link.peer->outgoingCommands)) link.handed = 0;
  return link.handed < options_.config.backlog.transportBytes;
}

void EnetRoomServer::Hand(Link& link, const uint8_t* data, size_t size, net::Channel channel) {
  enet_uint32 flags = channel == net::Channel::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* p = enet_packet_create(data, size, flags);
  if (!p) return;
  if (enet_peer_send(link.peer, static_cast<enet_uint8>(channel), p) != 0) {
    enet_packet_destroy(p);
    return;
  }
  link.handed += PeerBacklog::Cost(size);
}

void EnetRoomServer::Send(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel) {
  // Recipients that keep up share one ENet packet; the others queue one shared copy.
  ENetPacket* shared = nullptr;
  PeerBacklog::Packet queued;
  for (PeerId id : to) {
    auto it = peers_.find(id);
    if (it == peers_.end() || it->second.closing) continue;
    Link& link = it->second;
    if (link.backlog.empty() && HasRoom(link)) {
      if (!shared) {
        shared = enet_packet_create(packet.data(), packet.size(),
                                    channel == net::Channel::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!shared) return;
      }
      if (enet_peer_send(link.peer, static_cast<enet_uint8>(channel), shared) == 0) {
        link.handed += PeerBacklog::Cost(packet.size());
      }
      continue;
    }
    if (!queued) queued = std::make_shared<const net::Bytes>(packet.begin(), packet.end());
    QueueFor(id, link, queued, channel);
  }
  // ENet frees a packet once every peer it was queued on has sent it; one queued nowhere is ours.
  if (shared && shared->referenceCount == 0) enet_packet_destroy(shared);
}

void EnetRoomServer::QueueFor(PeerId id, Link& link, const PeerBacklog::Packet& packet, net::Channel channel) {
  if (size_t dropped = link.backlog.Push(packet, channel); dropped > 0) {
    transport_.streamsDropped.fetch_add(dropped, std::memory_order_relaxed);
  }
  RaisePeak(transport_.peakPeerBacklog, link.backlog.bytes());
  if (!link.pending) {
    link.pending = true;
    pending_.push_back(id);
  }
  // Past the hard limit the peer goes at once: nothing more is queued for it, and since the
  // service is in the middle of sending, it is told after.
  if (link.backlog.reliableBytes() > options_.config.backlog.reliableHardBytes) {
    link.closing = true;
    toDrop_.push_back(id);
  }
}

void EnetRoomServer::Feed(double now) {
  for (PeerId id : std::exchange(toDrop_, {})) Drop(id, net::NetError::kTooSlow, "fell too far behind", now);
  std::vector<PeerId> visiting = std::exchange(pending_, {});
  uint64_t total = 0;
  for (PeerId id : visiting) {
    auto it = peers_.find(id);
    if (it == peers_.end()) continue;
    Link& link = it->second;
    PeerBacklog::Packet packet;
    net::Channel channel;
    while (!link.backlog.empty() && HasRoom(link) && link.backlog.Pop(&packet, &channel)) {
      Hand(link, packet->data(), packet->size(), channel);
    }
    if (link.backlog.empty()) {
      link.pending = false;
      link.backlog.TooSlow(now);  // clears the over-budget clock
      continue;
    }
    if (link.backlog.TooSlow(now)) {
      Drop(id, net::NetError::kTooSlow, "did not take its traffic in time", now);
      continue;
    }
    total += link.backlog.bytes();
    pending_.push_back(id);
  }
  transport_.backlogBytes.store(total, std::memory_order_relaxed);
}

void EnetRoomServer::Drop(PeerId id, net::NetError cause, const char* why, double now) {
  auto it = peers_.find(id);
  if (it == peers_.end()) return;
  ENetPeer* peer = it->second.peer;
  log_.Log(LogLevel::kWarn,
           "peer " + std::to_string(id) + " dropped: " + why + " (" + std::string(net::NetErrorName(cause)) + ")");
  (cause == net::NetError::kTooSlow ? transport_.slowDropped : transport_.oversizeDropped)
      .fetch_add(1, std::memory_order_relaxed);
  peers_.erase(it);
  // ENet forgets what was queued for the peer and tells it why; its final event is ignored, since
  // the service is told now.
  peer->data = nullptr;
  enet_peer_disconnect(peer, static_cast<enet_uint32>(cause));
  service_.OnDisconnect(id, now);
}

void EnetRoomServer::DropOffenders(double now) {
  for (ENetPeer* peer : std::exchange(oversize_, {})) {
    PeerId id = IdOf(peer);
    if (id != 0) Drop(id, net::NetError::kTooLarge, "sent a packet over the protocol's size", now);
  }
}

void EnetRoomServer::SampleWaiting(double now) {
  if (now < nextWaitingSample_) return;
  nextWaitingSample_ = now + 0.05;
  uint64_t most = 0;
  for (const auto& [id, link] : peers_) most = std::max<uint64_t>(most, link.peer->totalWaitingData);
  RaisePeak(transport_.peakPeerWaiting, most);
}

void EnetRoomServer::Disconnect(PeerId peer, net::NetError cause) {
  auto it = peers_.find(peer);
  if (it == peers_.end() || it->second.closing) return;
  Link& link = it->second;
  // What the service said last (a refusal, a goodbye) goes out before the connection ends.
  PeerBacklog::Packet packet;
  net::Channel channel;
  while (link.backlog.Pop(&packet, &channel)) Hand(link, packet->data(), packet->size(), channel);
  link.closing = true;
  enet_peer_disconnect_later(link.peer, static_cast<enet_uint32>(cause));
}

void EnetRoomServer::ShutDownGracefully() {
  log_.Log(LogLevel::kInfo, "shutting down; telling " + std::to_string(peers_.size()) + " clients");
  service_.Shutdown();
  enet_host_flush(host_);
  double deadline = NowSeconds() + 1.0;
  while (!peers_.empty() && NowSeconds() < deadline) HandleEvents(10, NowSeconds());
  for (auto& [id, link] : peers_) enet_peer_reset(link.peer);
  peers_.clear();
}

}  // namespace wk::rooms
