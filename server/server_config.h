#pragma once
// Limits the room service keeps, each sized from what a six-player room of the game needs, so
// that one client cannot take more than a player's share of the service: memory, bandwidth, a
// room's shared quotas or the places honest players need.
#include <cstddef>
#include <cstdint>

#include "platform/net/wire_limits.h"

namespace wk::rooms {

// What one client may send. A master streams its character and the room's enemies (about twenty,
// 38 bytes each) at 15 Hz in one packet, about 12 KiB/s, plus a few calls a second; briefing a
// newcomer is a burst of some thirty calls.
struct RateLimits {
  double packetsPerSecond = 40;
  double packetBurst = 80;
  double bytesPerSecond = 24 * 1024;
  double byteBurst = 64 * 1024;
};

// What the service holds for one recipient that does not take its traffic as fast as it comes.
// Streamed states are superseded by the next ones, so they go first; reliable traffic cannot be
// dropped, so a recipient that stays behind is disconnected.
struct BacklogLimits {
  size_t streamBytes = 16 * 1024;     // older streamed states are dropped beyond this
  size_t reliableBytes = 128 * 1024;  // over it for longer than graceSeconds: disconnected
  double graceSeconds = 2;
  size_t reliableHardBytes = 512 * 1024;  // over it: disconnected at once
  size_t transportBytes = 32 * 1024;      // handed to ENet ahead of what it has sent
};

// A room's shared state, per member where one member could otherwise use it up for everyone.
struct RoomQuotas {
  size_t roomObjects = 512;            // the master's enemies; the game spawns a few tens
  size_t objectsPerMember = 16;        // a member's own objects (a view kind may allow fewer)
  size_t bufferedCallsPerMember = 16;  // one per view and call name is kept
  size_t sceneViewsPerMember = 64;     // scene views a member holds or has destroyed
  size_t destroyedSceneViews = 512;    // per room; the scene carries a few tens of food items
  // Actor numbers grow from 1; past this they are reused, lowest free first, so a long-lived
  // room never runs out. Tests lower it.
  int32_t maxActorNumber = net::kMaxActorNumber;
};

struct ServerConfig {
  size_t maxRooms = 1000;
  size_t maxClients = 4000;
  size_t maxClientsPerAddress = 16;  // connections from one IP address, introduced or not
  RateLimits rate;
  BacklogLimits backlog;
  RoomQuotas quotas;
  double helloTimeoutSeconds = 5;     // a peer that never introduces itself is dropped
  double errorRepliesPerSecond = 10;  // error replies and log lines per client
  double errorBurst = 20;
  // What makes user ids unguessable; 0: drawn at random when the service starts. The fuzz targets
  // fix it so that their inputs can carry a peer's own user id.
  uint64_t userIdSalt = 0;
};

}  // namespace wk::rooms
