#pragma once
// What the room client tells the game about: players, the room, networked views, calls and
// streamed state as received, and the errors the service answered with.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/delivery.h"
#include "platform/net/net_error.h"
#include "platform/net/net_value.h"
#include "platform/net/peer_timeouts.h"

namespace wk::net {

enum class ClientState { kDisconnected, kConnecting, kConnected, kDisconnecting };

struct ConnectSettings {
  std::string host = "127.0.0.1";
  uint16_t port = 27960;
  std::string appId;
  std::string gameVersion;
  std::string nickname;
  PeerTimeouts timeouts;
  uint32_t connectTimeoutMs = 5000;
};

struct RoomOptions {
  std::string name;  // empty: the service assigns one
  int maxPlayers = 0;
  bool isOpen = true;
  bool publishUserIds = true;
};

struct Player {
  int32_t actor = 0;
  std::string userId;  // empty when the room does not publish user ids
  std::string nickname;
  bool isLocal = false;
};

struct RoomInfo {
  uint32_t serial = 0;
  std::string name;
  int maxPlayers = 0;
  bool isOpen = true;
};

inline constexpr int32_t kRoomOwner = 0;  // owner of room objects and untouched scene views

struct NetView {
  int32_t viewId = 0;
  int kind = -1;          // index into the contract's view kinds
  std::string path;       // empty for scene views
  int32_t creator = 0;    // 0 for scene views
  int32_t owner = kRoomOwner;
  bool roomObject = false;
  bool scene = false;
  Vector3 position;
  Quaternion rotation;
  NetValues data;         // creation data
  // Streamed state: newest accepted from the owner, and this client's own sequence when it owns it.
  std::vector<float> floats;
  std::vector<int32_t> ints;
  bool hasState = false;
  uint32_t lastSeq = 0;
  int32_t lastStateSender = 0;
  uint32_t sendSeq = 0;
};

struct ReceivedCall {
  int32_t viewId = 0;
  int32_t sender = 0;  // actor number, stamped by the service
  std::string name;
  Delivery delivery = Delivery::kAll;
  NetValues args;
};

struct ReceivedState {
  int32_t viewId = 0;
  int32_t sender = 0;
  uint32_t seq = 0;
  std::vector<float> floats;
  std::vector<int32_t> ints;
};

struct ServerError {
  NetError code = NetError::kNone;
  uint8_t requestOpcode = 0;
  int32_t viewId = 0;
  std::string detail;
};

}  // namespace wk::net
