#pragma once
// Limits the room service keeps. The defaults carry a six-player room of the game with room to
// spare (a master spawning a hundred enemies at once, a newcomer briefing) while one client
// cannot flood a room.
#include <cstddef>

namespace wk::rooms {

struct RateLimits {
  double packetsPerSecond = 240;
  double packetBurst = 480;
  double bytesPerSecond = 192 * 1024;  // a master streaming a few hundred enemies fits
  double byteBurst = 512 * 1024;
};

struct ServerConfig {
  size_t maxRooms = 1000;
  size_t maxClients = 4000;
  RateLimits rate;
  size_t maxLiveObjectsPerRoom = 2048;
  size_t maxBufferedCallsPerRoom = 1024;
  double helloTimeoutSeconds = 20;    // a peer that never introduces itself is dropped
  double errorRepliesPerSecond = 10;  // error replies and log lines per client
  double errorBurst = 20;
};

}  // namespace wk::rooms
