#pragma once
// How quickly a silent peer counts as gone (ENet's ping and timeout settings). Games keep the
// defaults; tests shorten them so that a dropped connection is noticed in well under a second.
#include <cstdint>

namespace wk::net {

struct PeerTimeouts {
  uint32_t pingIntervalMs = 500;
  uint32_t timeoutLimit = 32;
  uint32_t timeoutMinimumMs = 5000;
  uint32_t timeoutMaximumMs = 30000;
};

// Settings under which a peer that stopped answering is dropped within about half a second.
inline constexpr PeerTimeouts kQuickPeerTimeouts{100, 4, 200, 600};

}  // namespace wk::net
