#include "wire_client.h"

#include <enet/enet.h>

#include <chrono>
#include <thread>

#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace wk::test {

WireClient::WireClient() { host_ = enet_host_create(nullptr, 1, net::kChannelCount, 0, 0); }

WireClient::~WireClient() {
  if (peer_ && !silent_ && !disconnected_) {
    enet_peer_disconnect_now(peer_, 0);
  }
  if (host_) enet_host_destroy(host_);
}

bool WireClient::Connect(uint16_t port) {
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = port;
  peer_ = enet_host_connect(host_, &address, net::kChannelCount, 0);
  if (!peer_) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    ENetEvent ev;
    if (enet_host_service(host_, &ev, 5) > 0 && ev.type == ENET_EVENT_TYPE_CONNECT) return true;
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
  if (enet_peer_send(peer_, static_cast<enet_uint8>(channel), p) != 0) enet_packet_destroy(p);
  enet_host_flush(host_);
}

void WireClient::Service() {
  if (!host_ || silent_) return;
  ENetEvent ev;
  while (enet_host_service(host_, &ev, 0) > 0) {
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      net::ServerMessage m;
      if (net::Decode(std::span<const uint8_t>(ev.packet->data, ev.packet->dataLength), m) == net::NetError::kNone) {
        received_.push_back(std::move(m));
      }
      enet_packet_destroy(ev.packet);
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT) {
      disconnected_ = true;
    }
  }
}

void WireClient::GoSilent() {
  silent_ = true;
  if (peer_) enet_peer_reset(peer_);
}

bool WireClient::HasError(net::NetError code) const {
  for (const auto& e : All<net::ErrorMsg>()) {
    if (e.code == code) return true;
  }
  return false;
}

}  // namespace wk::test
