/*
 * Runs one ENet connection on its own thread and trades packets and events with the caller through
 * two vectors under one mutex. Start launches Run, which resolves the host, connects and then
 * loops: it looks at the request flags, services ENet, checks deadlines and sends what Send
 * queued. ENet's host and peer are touched by that thread alone; other threads reach it through
 * atomic flags and the outbox. A link that ends by itself or by Disconnect reports one closing
 * event, while one ended by Abandon, a restart or the destructor reports none.
 */
#include "platform/net/client_link.h"

#include <enet/enet.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#ifdef __linux__
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace wk::net {
namespace {

using Clock = std::chrono::steady_clock;

// The peer's disconnect data carries a NetError as a number. 0, which ENet also gives on a
// timeout, and numbers past the known range become kConnectionLost.
NetError CauseFromData(enet_uint32 data) {
  return data > 0 && data < kNetErrorCount ? static_cast<NetError>(data) : NetError::kConnectionLost;
}

// Asks the socket to report ICMP errors. The one that matters is "port unreachable": the
// service's process is gone (crashed or killed) while its machine still answers, so the
// connection is lost now rather than when the peer timeout runs out seconds later.
void ReportSocketErrors(ENetSocket socket) {
#ifdef __linux__
  int on = 1;
  setsockopt(socket, SOL_IP, IP_RECVERR, &on, sizeof on);
#else
  (void)socket;
#endif
}

// Empties the socket's error queue; true when it held a refusal of a datagram sent to `server`.
bool TakeRefusal(ENetSocket socket, const ENetAddress& server) {
  bool refused = false;
#ifdef __linux__
  // Each pass takes one queued error; the bound keeps a steady flow of errors from holding up the
  // network loop.
  for (int i = 0; i < 64; ++i) {
    char data[64];
    char control[256];
    sockaddr_in to{};
    iovec iov{data, sizeof data};
    msghdr msg{};
    msg.msg_name = &to;  // where the refused datagram was going
    msg.msg_namelen = sizeof to;
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    msg.msg_control = control;
    msg.msg_controllen = sizeof control;
    if (recvmsg(socket, &msg, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) break;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c != nullptr; c = CMSG_NXTHDR(&msg, c)) {
      if (c->cmsg_level != SOL_IP || c->cmsg_type != IP_RECVERR) continue;
      sock_extended_err err{};
      std::memcpy(&err, CMSG_DATA(c), sizeof err);
      // ENet keeps the host in network byte order but the port in the machine's own, so only the
      // port is converted.
      bool toServer = to.sin_addr.s_addr == server.host && ntohs(to.sin_port) == server.port;
      if (err.ee_origin == SO_EE_ORIGIN_ICMP && err.ee_errno == ECONNREFUSED && toServer) refused = true;
    }
  }
#else
  (void)socket;
  (void)server;
#endif
  return refused;
}

}  // namespace

ClientLink::~ClientLink() {
  stop_.store(true);
  Join();
}

void ClientLink::Join() {
  if (thread_.joinable()) thread_.join();
}

void ClientLink::Start(LinkSettings settings) {
  // Ends and joins an earlier run before the flags are lowered; lowered sooner, the old thread
  // could miss its stop and the join would hang. Packets queued before this call are dropped.
  stop_.store(true);
  Join();
  stop_.store(false);
  abandon_.store(false);
  disconnect_.store(false);
  {
    std::lock_guard lock(mutex_);
    outbox_.clear();
  }
  up_.store(false);
  thread_ = std::thread([this, s = std::move(settings)] { Run(s); });
}

void ClientLink::Send(Bytes packet, Channel channel) {
  std::lock_guard lock(mutex_);
  outbox_.push_back({std::move(packet), channel});
}

void ClientLink::Disconnect() { disconnect_.store(true); }

// Blocks until the thread has ended, unlike Disconnect, which only raises a flag for Run to see.
void ClientLink::Abandon() {
  abandon_.store(true);
  Join();
}

void ClientLink::TakeEvents(std::vector<LinkEvent>& out) {
  std::lock_guard lock(mutex_);
  for (auto& e : inbox_) out.push_back(std::move(e));
  inbox_.clear();
}

void ClientLink::Push(LinkEvent e) {
  std::lock_guard lock(mutex_);
  inbox_.push_back(std::move(e));
}

void ClientLink::Run(LinkSettings settings) {
  // Lowers up_ before the event is queued, so whoever reads the closing event already sees up()
  // false.
  auto finish = [&](LinkEvent::Kind kind, NetError cause) {
    up_.store(false);
    Push({kind, cause, {}});
  };
  if (!runtime_.ok()) return finish(LinkEvent::Kind::kConnectFailed, NetError::kConnectionLost);
  ENetAddress address{};
  if (enet_address_set_host(&address, settings.host.c_str()) != 0) {
    return finish(LinkEvent::Kind::kConnectFailed, NetError::kBadAddress);
  }
  address.port = settings.port;
  // No bind address and a single peer make this a client host; the two zeros leave the bandwidth
  // unlimited.
  ENetHost* host = enet_host_create(nullptr, 1, kChannelCount, 0, 0);
  if (!host) return finish(LinkEvent::Kind::kConnectFailed, NetError::kConnectionLost);
  host->maximumPacketSize = kMaxPacketBytes;
  ReportSocketErrors(host->socket);
  ENetPeer* peer = enet_host_connect(host, &address, kChannelCount, 0);
  if (!peer) {
    enet_host_destroy(host);
    return finish(LinkEvent::Kind::kConnectFailed, NetError::kConnectionLost);
  }
  const PeerTimeouts& t = settings.timeouts;
  enet_peer_timeout(peer, t.timeoutLimit, t.timeoutMinimumMs, t.timeoutMaximumMs);
  enet_peer_ping_interval(peer, t.pingIntervalMs);

  const auto connectDeadline = Clock::now() + std::chrono::milliseconds(settings.connectTimeoutMs);
  bool connected = false;
  bool saidGoodbye = false;
  Clock::time_point goodbyeDeadline{};
  std::vector<Outgoing> sending;
  bool ended = false;
  while (!ended) {
    // Comes ahead of the goodbye check, so a stop or abandon also cuts short a goodbye still under
    // way.
    if (stop_.load() || abandon_.load()) {
      // Abandoning sends nothing: the server learns of it only through its peer timeout.
      if (!abandon_.load() && connected) enet_peer_disconnect_now(peer, 0);
      enet_peer_reset(peer);
      up_.store(false);
      break;
    }
    if (disconnect_.load() && !saidGoodbye) {
      saidGoodbye = true;
      goodbyeDeadline = Clock::now() + std::chrono::milliseconds(500);
      if (connected) {
        // Lets ENet deliver packets it already holds before it disconnects. Those still in outbox_
        // are not sent, since the sending step below is skipped after a goodbye.
        enet_peer_disconnect_later(peer, 0);
      } else {
        // With no connection yet there is nobody to say goodbye to, so the attempt is dropped and
        // the event follows at once.
        enet_peer_reset(peer);
        finish(LinkEvent::Kind::kDisconnected, NetError::kClientRequest);
        break;
      }
    }
    ENetEvent ev;
    // Waits up to 1 ms for traffic, which paces the loop and bounds how long a queued packet or a
    // raised flag goes unnoticed.
    int r = enet_host_service(host, &ev, 1);
    // TakeRefusal stands before the state checks so that the error queue is emptied even while
    // connecting. A refusal during the attempt doesn't end it; the connect deadline does.
    if (r < 0 && TakeRefusal(host->socket, address) && connected && !saidGoodbye) {
      enet_peer_reset(peer);
      finish(LinkEvent::Kind::kDisconnected, NetError::kConnectionLost);
      break;
    }
    while (r > 0 && !ended) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT: {
          connected = true;
          up_.store(true);
          Push({LinkEvent::Kind::kConnected, NetError::kNone, {}});
          // Packets that arrived with the handshake are not dispatched as events of their own.
          enet_uint8 channel = 0;
          while (ENetPacket* early = enet_peer_receive(peer, &channel)) {
            Push({LinkEvent::Kind::kPacket, NetError::kNone, Bytes(early->data, early->data + early->dataLength)});
            enet_packet_destroy(early);
          }
          break;
        }
        case ENET_EVENT_TYPE_RECEIVE:
          Push({LinkEvent::Kind::kPacket, NetError::kNone, Bytes(ev.packet->data, ev.packet->data + ev.packet->dataLength)});
          enet_packet_destroy(ev.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          // After our own goodbye the cause is the client's request, whatever data the server
          // sent.
          if (saidGoodbye) {
            finish(LinkEvent::Kind::kDisconnected, NetError::kClientRequest);
          } else if (connected) {
            finish(LinkEvent::Kind::kDisconnected, CauseFromData(ev.data));
          } else {
            finish(LinkEvent::Kind::kConnectFailed, NetError::kTimeout);
          }
          ended = true;
          break;
        case ENET_EVENT_TYPE_NONE: break;
      }
      // Drains further events without waiting, so a burst is handled in one pass.
      if (!ended) r = enet_host_service(host, &ev, 0);
    }
    if (ended) break;
    if (!connected && Clock::now() > connectDeadline) {
      enet_peer_reset(peer);
      finish(LinkEvent::Kind::kConnectFailed, NetError::kTimeout);
      break;
    }
    // A server that never confirms the goodbye can hold the thread for about 500 ms only.
    if (saidGoodbye && Clock::now() > goodbyeDeadline) {
      enet_peer_reset(peer);
      finish(LinkEvent::Kind::kDisconnected, NetError::kClientRequest);
      break;
    }
    if (connected && !saidGoodbye) {
      {
        std::lock_guard lock(mutex_);
        // Swapping with the emptied `sending` keeps the lock short: Send never waits for ENet, and
        // both vectors keep their capacity.
        sending.swap(outbox_);
      }
      for (Outgoing& o : sending) {
        enet_uint32 flags = o.channel == Channel::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
        ENetPacket* p = enet_packet_create(o.packet.data(), o.packet.size(), flags);
        // ENet owns the packet only once the send succeeds; a refused one must be freed here.
        if (p && enet_peer_send(peer, static_cast<enet_uint8>(o.channel), p) != 0) enet_packet_destroy(p);
      }
      sending.clear();
      enet_host_flush(host);
    }
  }
  enet_host_destroy(host);
}

}  // namespace wk::net
