/*
 * Encodes messages into one reused buffer and hands them to the outbox, counting a packet per
 * recipient. A failed encoding yields an empty span, which SendEncoded drops. Refusals are all
 * counted, but their log line and error reply draw on separate allowances, so either can go out
 * without the other.
 */
#include "courier.h"

#include <string>

#include "platform/net/message_codec.h"

namespace wk::rooms {
namespace {

// Cuts at a character boundary so the reply stays valid UTF-8.
std::string_view TruncateUtf8(std::string_view s, size_t max) {
  if (s.size() <= max) return s;
  // s[end] is the first byte cut off; while it continues a character, the cut moves back. "a名"
  // with max 2 gives "a".
  size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
  return s.substr(0, end);
}

}  // namespace

std::span<const uint8_t> Courier::Encode(const net::ServerMessage& m) {
  buffer_.clear();
  if (net::Encode(m, buffer_) != net::NetError::kNone) {
    // Everything the service sends is built from checked input, so this is a bug, not an attack.
    log_.Log(LogLevel::kError, "could not encode a server message of opcode " + std::to_string(net::OpcodeOf(m)));
    buffer_.clear();
  }
  return buffer_;
}

void Courier::Send(std::span<const PeerId> to, const net::ServerMessage& m, net::Channel channel) {
  // Returning before Encode keeps a span from an earlier Encode valid.
  if (to.empty()) return;
  auto packet = Encode(m);
  SendEncoded(to, packet, channel);
}

void Courier::SendEncoded(std::span<const PeerId> to, std::span<const uint8_t> packet, net::Channel channel) {
  if (to.empty() || packet.empty()) return;
  outbox_.Send(to, packet, channel);
  stats_.packetsOut.fetch_add(to.size(), std::memory_order_relaxed);
}

void Courier::Reject(Session& s, double now, net::NetError code, uint8_t opcode, int32_t viewId,
                     std::string_view detail) {
  stats_.rejected.fetch_add(1, std::memory_order_relaxed);
  if (s.logLines.Take(1, now)) {
    std::string line = "rejected from " + Describe(s) + ": " + std::string(net::NetErrorName(code));
    if (!detail.empty()) line += " (" + std::string(detail) + ")";
    // After three unlogged refusals the next line reports 3, and the count restarts.
    if (s.suppressedLogLines > 0) {
      line += "; " + std::to_string(s.suppressedLogLines) + " earlier rejections not logged";
      s.suppressedLogLines = 0;
    }
    log_.Log(LogLevel::kWarn, line);
  } else {
    ++s.suppressedLogLines;
  }
  if (s.errorReplies.Take(1, now)) {
    // Only the reply is shortened; the log keeps the full detail.
    Send(s.peer, net::ErrorMsg{code, opcode, viewId, std::string(TruncateUtf8(detail, net::kMaxTextBytes))});
  }
}

std::string Describe(const Session& s) {
  if (!s.greeted) return "peer " + std::to_string(s.peer);
  std::string d = "user " + s.userId;
  // Serial 0 means the session is in no room.
  if (s.roomSerial != 0) d += " (actor " + std::to_string(s.actor) + " in room #" + std::to_string(s.roomSerial) + ")";
  return d;
}

}  // namespace wk::rooms
