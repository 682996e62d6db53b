#pragma once
// Why an operation or a message was refused. Sent on the wire as one byte; only grows at the end.
#include <cstdint>
#include <string_view>

namespace wk::net {

enum class NetError : uint8_t {
  kNone = 0,
  kMalformed,            // the packet did not decode
  kTooLarge,             // above kMaxPacketBytes or a per-field limit
  kNotConnected,         // no handshake yet, or the client is offline
  kAlreadyConnected,
  kUnsupportedProtocol,
  kUnsupportedVersion,   // the server holds no message contract for this game version
  kBadHello,
  kServerFull,
  kBusy,                 // a join, create or leave is still pending
  kNotInRoom,
  kAlreadyInRoom,
  kNoMatchingRoom,       // random join found no open room with a free place
  kRoomFull,
  kNameTaken,
  kBadRoomOptions,
  kTooManyRooms,
  kUnknownCall,
  kBadArguments,
  kWrongDelivery,
  kNotAllowed,           // the sender may not do this (not owner, not master, not transferable)
  kUnknownView,
  kUnknownTarget,
  kNonFinite,
  kViewIdTaken,
  kViewIdOutOfRange,
  kBadResource,
  kBadCreationData,
  kBadStreamLayout,
  kRoomLimit,            // too many live objects or buffered calls in the room
  kRateLimited,
  kTimeout,
  kServerShutdown,
  kConnectionLost,
  kClientRequest,
  kBadAddress,           // the server's address did not resolve
  kTooSlow,              // the client did not take the room's traffic as fast as it came
};
inline constexpr uint8_t kNetErrorCount = static_cast<uint8_t>(NetError::kTooSlow) + 1;

std::string_view NetErrorName(NetError e);

}  // namespace wk::net
