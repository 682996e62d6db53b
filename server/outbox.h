#pragma once
// Where the room service's packets go: the ENet host in the server, a recorder in the fuzz target.
#include <cstdint>
#include <span>

#include "platform/net/net_error.h"
#include "platform/net/wire_limits.h"
#include "session.h"

namespace wk::rooms {

class Outbox {
 public:
  virtual ~Outbox() = default;
  // One packet to every peer in `to` (reliable on kReliable, unreliable sequenced on kStream).
  virtual void Send(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel) = 0;
  // Ends the connection once what is queued for the peer has gone out.
  virtual void Disconnect(PeerId peer, net::NetError cause) = 0;
};

}  // namespace wk::rooms
