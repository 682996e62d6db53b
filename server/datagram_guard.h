#pragma once
// A look into each datagram before ENet takes it, for a fragment that announces a packet longer
// than the protocol allows. ENet refuses such fragments without telling anyone and leaves them
// unacknowledged, so the sender's reliable channel would stall, resending, until its peer timed
// out; the server disconnects such a sender at once instead.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace wk::rooms {

// ENet's peer index (from the datagram's header) when the datagram carries a fragment of a packet
// longer than `maxPacketBytes`; nothing when it carries none or is not an uncompressed datagram
// addressed to a peer.
std::optional<uint16_t> OversizeFragmentSender(std::span<const uint8_t> datagram, size_t maxPacketBytes);

}  // namespace wk::rooms
