/*
 * Reads one raw datagram as ENet would, stepping from command to command, and returns the header's
 * peer index at the first fragment whose announced total exceeds the limit. The walk ends quietly
 * at anything it cannot size. The index is taken from the datagram as sent, so the caller must
 * still check it against its peer count and the sender's address.
 */
#include "datagram_guard.h"

#include <enet/enet.h>

#include <cstring>

namespace wk::rooms {

std::optional<uint16_t> OversizeFragmentSender(std::span<const uint8_t> datagram, size_t maxPacketBytes) {
  enet_uint16 raw = 0;
  if (datagram.size() < sizeof raw) return std::nullopt;
  std::memcpy(&raw, datagram.data(), sizeof raw);
  raw = ENET_NET_TO_HOST_16(raw);
  const enet_uint16 flags = raw & ENET_PROTOCOL_HEADER_FLAG_MASK;
  const auto peer = static_cast<uint16_t>(raw & ~(ENET_PROTOCOL_HEADER_FLAG_MASK | ENET_PROTOCOL_HEADER_SESSION_MASK));
  // Compressed commands cannot be walked as they stand, and the maximum peer id marks a sender
  // that has no peer yet, as in a connection request.
  if ((flags & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) || peer == ENET_PROTOCOL_MAXIMUM_PEER_ID) return std::nullopt;

  size_t pos = (flags & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME) ? sizeof(ENetProtocolHeader) : sizeof(enet_uint16);
  while (pos + sizeof(ENetProtocolCommandHeader) <= datagram.size()) {
    const enet_uint8 number = datagram[pos] & ENET_PROTOCOL_COMMAND_MASK;
    if (number == ENET_PROTOCOL_COMMAND_NONE || number >= ENET_PROTOCOL_COMMAND_COUNT) break;
    const size_t size = enet_protocol_command_size(number);
    if (size == 0 || pos + size > datagram.size()) break;
    // Copied into a zeroed local because commands sit at arbitrary offsets, where reading through
    // a cast pointer could be misaligned.
    ENetProtocol command;
    std::memset(&command, 0, sizeof command);
    std::memcpy(&command, datagram.data() + pos, size);
    pos += size;
    switch (number) {
      case ENET_PROTOCOL_COMMAND_SEND_RELIABLE: pos += ENET_NET_TO_HOST_16(command.sendReliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE: pos += ENET_NET_TO_HOST_16(command.sendUnreliable.dataLength); break;
      case ENET_PROTOCOL_COMMAND_SEND_UNSEQUENCED:
        pos += ENET_NET_TO_HOST_16(command.sendUnsequenced.dataLength);
        break;
      case ENET_PROTOCOL_COMMAND_SEND_FRAGMENT:
      case ENET_PROTOCOL_COMMAND_SEND_UNRELIABLE_FRAGMENT:
        // Both fragment commands share the sendFragment layout, so one check serves them.
        if (ENET_NET_TO_HOST_32(command.sendFragment.totalLength) > maxPacketBytes) return peer;
        pos += ENET_NET_TO_HOST_16(command.sendFragment.dataLength);
        break;
      default: break;
    }
  }
  return std::nullopt;
}

}  // namespace wk::rooms
