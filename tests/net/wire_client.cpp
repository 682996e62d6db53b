/*
 * Drives one ENet peer by hand: messages are encoded, or raw bytes taken as they are, and handed
 * to ENet, and what comes back is decoded into a list for the tests to search. The send methods do
 * nothing until Connect has created the peer. After that, Service does the receiving: it fills the
 * list and records a disconnect with its cause. The fragment sender goes around ENet's queues and
 * writes its own datagrams to the host's socket.
 */
#include "wire_client.h"

#include <enet/enet.h>

#include <chrono>
#include <thread>

#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace wk::test {

namespace {

double Seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

WireClient::WireClient(const char* source) {
  ENetAddress local{};
  if (source) {
    enet_address_set_host_ip(&local, source);
    local.port = 0;
  }
  host_ = enet_host_create(source ? &local : nullptr, 1, net::kChannelCount, 0, 0);
}

WireClient::~WireClient() {
  // A peer that went silent or was already cut off gets no goodbye.
  if (peer_ && !silent_ && !disconnected_) {
    enet_peer_disconnect_now(peer_, 0);
  }
  if (host_) enet_host_destroy(host_);
}

bool WireClient::Connect(uint16_t port, double seconds) {
  if (!host_) return false;
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  peer_ = enet_host_connect(host_, &address, net::kChannelCount, 0);
  if (!peer_) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    ENetEvent ev;
    if (enet_host_service(host_, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) {
      // Without this flush the acknowledgement would wait for the next Service() or send.
      enet_host_flush(host_);  // the handshake's last acknowledgement, so the service counts us in
      return true;
    }
  }
  return false;
}

void WireClient::Send(const net::ClientMessage& m, net::Channel channel) {
  net::Bytes packet;
  net::Encode(m, packet);
  SendRaw(packet, channel);
}

void WireClient::SendRaw(const net::Bytes& packet, net::Channel channel) {
  if (!peer_ || silent_) return;
  enet_uint32 flags = channel == net::Channel::kReliable ? ENET_PACKET_FLAG_RELIABLE : 0;
  ENetPacket* p = enet_packet_create(packet.data(), packet.size(), flags);
  // ENet takes over the packet when the send succeeds; on failure it still belongs to the caller
  // and must be destroyed here.
  if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), p) != 0) enet_packet_destroy(p);
  enet_host_flush(host_);
}

void WireClient::Service() {
  if (!host_ || silent_) return;
  if (serviceInterval_ > 0) {
    double now = Seconds();
    // Returning early also holds back ENet's acknowledgements, which is what makes this peer look
    // slow to the service.
    if (now - lastService_ < serviceInterval_) return;
    lastService_ = now;
  }
  ENetEvent ev;
  while (enet_host_service(host_, &ev, 0) > 0) {
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      net::ServerMessage m;
      // A message that does not decode is dropped without a sign, so a test sees it only as one
      // that never arrived.
      if (net::Decode(std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength), m) == net::NetError::kNone) {
        received_.push_back(std::move(m));
      }
      enet_packet_destroy(ev.packet);
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
      disconnected_ = true;
      // The range is checked before the cast; a disconnect with 0 or an unknown number leaves the
      // cause at kNone.
      if (ev.data > 0 && ev.data < net::kNetErrorCount) disconnectCause_ = static_cast<net::NetError>(ev.data);
    }
  }
}

void WireClient::GoSilent() {
  silent_ = true;
  // A reset tells the other side nothing. `peer_` stays non-null afterwards, so the other methods
  // rely on `silent_` to leave it alone.
  if (peer_) enet_peer_reset(peer_);
}

void WireClient::SendFirstFragments(int count, uint32_t totalBytes) {
  if (!peer_ || silent_ || peer_->state != ENET_PEER_STATE_CONNECTED) return;
  constexpr uint16_t kFragmentBytes = 1000;
  // Rounds up: 8192 bytes in pieces of 1000 give 9 fragments, of which 8 are never sent.
  const uint32_t fragments = (totalBytes + kFragmentBytes - 1) / kFragmentBytes;
  // Packed, because the struct goes out byte for byte and padding would shift the fields.
  struct Datagram {
    ENetProtocolHeader header;
    ENetProtocolSendFragment command;
    uint8_t data[kFragmentBytes];
  } __attribute__((packed)) d{};
  for (int i = 0; i < count; ++i) {
    // Each packet's sequence numbers leave room for its missing fragments, as ENet numbers them.
    uint16_t start = nextFragmentSequence_;
    // With 9 fragments each, packets start at 1, 10, 19 and so on; the cast wraps the number at 16
    // bits.
    nextFragmentSequence_ = static_cast<uint16_t>(nextFragmentSequence_ + fragments);
    d.header.peerID = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(
        peer_->outgoingPeerID | (peer_->outgoingSessionID << ENET_PROTOCOL_HEADER_SESSION_SHIFT) |
        ENET_PROTOCOL_HEADER_FLAG_SENT_TIME));
    d.header.sentTime = ENET_HOST_TO_NET_16(static_cast<enet_uint16>(enet_time_get() & 0xFFFF));
    d.command.header.command = static_cast<enet_uint8>(static_cast<int>(ENET_PROTOCOL_COMMAND_SEND_FRAGMENT) |
                                                       ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE);
    d.command.header.channelID = static_cast<enet_uint8>(net::Channel::kStream);
    d.command.header.reliableSequenceNumber = ENET_HOST_TO_NET_16(start);
    d.command.startSequenceNumber = ENET_HOST_TO_NET_16(start);
    d.command.dataLength = ENET_HOST_TO_NET_16(kFragmentBytes);
    d.command.fragmentCount = ENET_HOST_TO_NET_32(fragments);
    d.command.fragmentNumber = 0;
    d.command.totalLength = ENET_HOST_TO_NET_32(totalBytes);
    d.command.fragmentOffset = 0;
    ENetBuffer buffer{&d, sizeof d};
    // Written straight to the socket, so ENet has no record of the fragment and will not resend
    // it.
    enet_socket_send(host_->socket, &peer_->address, &buffer, 1);
  }
}

bool WireClient::HasError(net::NetError code) const {
  for (const auto& e : All<net::ErrorMsg>()) {
    if (e.code == code) return true;
  }
  return false;
}

}  // namespace wk::test
