#pragma once
// How quickly a silent peer counts as gone (ENet's ping and timeout settings). Games keep the
// defaults; tests shorten them so that a dropped connection is noticed within seconds.
#include <cstdint>

namespace wk::net {

struct PeerTimeouts {
  uint32_t pingIntervalMs = 500;
  uint32_t timeoutLimit = 32;
  uint32_t timeoutMinimumMs = 5000;
  uint32_t timeoutMaximumMs = 30000;
};

// Settings under which a peer that stopped answering is dropped within about two and a half
// seconds: quick for tests, yet long enough that a machine busy with other work (a sanitized
// build running many tests at once) does not drop a peer that is merely slow to answer.
inline constexpr PeerTimeouts kQuickPeerTimeouts{100, 8, 1000, 2500};

}  // namespace wk::net
