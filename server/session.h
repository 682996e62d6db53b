#pragma once
// One connected peer as the room service sees it.
#include <cstdint>
#include <string>

#include "platform/net/contract.h"
#include "server_config.h"
#include "token_bucket.h"

namespace wk::rooms {

using PeerId = uint32_t;

struct Session {
  Session(PeerId p, double now, const ServerConfig& config)
      : peer(p),
        connectedAt(now),
        packets(config.rate.packetsPerSecond, config.rate.packetBurst),
        bytes(config.rate.bytesPerSecond, config.rate.byteBurst),
        errorReplies(config.errorRepliesPerSecond, config.errorBurst),
        logLines(config.errorRepliesPerSecond, config.errorBurst) {}

  PeerId peer;
  double connectedAt;
  bool greeted = false;
  std::string appId;
  std::string gameVersion;
  const net::Contract* contract = nullptr;
  std::string userId;
  std::string nickname;
  bool inLobby = false;
  uint32_t roomSerial = 0;  // 0: not in a room
  int32_t actor = 0;

  TokenBucket packets;
  TokenBucket bytes;
  TokenBucket errorReplies;
  TokenBucket logLines;
  bool rateLimitReported = false;  // one notice per episode of flooding
  uint64_t suppressedLogLines = 0;
};

}  // namespace wk::rooms
