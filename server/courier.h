#pragma once
// Encodes server messages once and hands them to the outbox; refuses client messages with an
// error reply and a log line, both throttled per client so a misbehaving client cannot turn the
// service's own replies into a flood.
#include <span>
#include <string_view>

#include "outbox.h"
#include "platform/net/byte_writer.h"
#include "platform/net/wire_messages.h"
#include "server_log.h"
#include "service_stats.h"
#include "session.h"

namespace wk::rooms {

class Courier {
 public:
  Courier(Outbox& outbox, const Logger& log, ServiceStats& stats) : outbox_(outbox), log_(log), stats_(stats) {}

  void Send(std::span<const PeerId> to, const net::ServerMessage& m,
            net::Channel channel = net::Channel::kReliable);
  void Send(PeerId to, const net::ServerMessage& m) { Send(std::span<const PeerId>(&to, 1), m); }
  void SendEncoded(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel);
  // Encodes into a reusable buffer; the span is valid until the next Encode.
  std::span<const uint8_t> Encode(const net::ServerMessage& m);

  void Reject(Session& s, double now, net::NetError code, uint8_t opcode, int32_t viewId, std::string_view detail);
  void Disconnect(PeerId peer, net::NetError cause) { outbox_.Disconnect(peer, cause); }

  const Logger& log() const { return log_; }
  ServiceStats& stats() { return stats_; }

 private:
  Outbox& outbox_;
  const Logger& log_;
  ServiceStats& stats_;
  net::Bytes buffer_;
};

// "actor 3 (u-12) in room-7" or "peer 5" before a handshake; for log lines.
std::string Describe(const Session& s);

}  // namespace wk::rooms
