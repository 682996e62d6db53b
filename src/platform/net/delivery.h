#pragma once
// Who runs a remote call. Sent on the wire as one byte.
#include <cstdint>
#include <string_view>

namespace wk::net {

enum class Delivery : uint8_t {
  kAll = 0,                    // every member; the sender runs its copy at once, inside the send
  kOthers = 1,                 // every member but the sender
  kAllViaServer = 2,           // every member, sender included, in the server's one order
  kAllViaServerBuffered = 3,   // as kAllViaServer, and replayed to members who enter later
  kOnePlayer = 4,              // only the named actor
};
inline constexpr uint8_t kDeliveryCount = 5;

inline std::string_view DeliveryName(Delivery d) {
  switch (d) {
    case Delivery::kAll: return "all";
    case Delivery::kOthers: return "others";
    case Delivery::kAllViaServer: return "all via server";
    case Delivery::kAllViaServerBuffered: return "all via server, buffered";
    case Delivery::kOnePlayer: return "one player";
  }
  return "unknown";
}

}  // namespace wk::net
