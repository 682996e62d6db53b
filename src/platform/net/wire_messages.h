#pragma once
// Every message of the room protocol, one struct each. A packet holds exactly one message: an
// opcode byte, then the fields in the order declared here (see message_codec.cpp).
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/delivery.h"
#include "platform/net/net_error.h"
#include "platform/net/net_value.h"

namespace wk::net {

// One view's streamed state in one packet. `seq` grows by one per packet the owner sends for the
// view; a receiver keeps only states newer than the last it accepted.
struct ViewState {
  int32_t viewId = 0;
  uint32_t seq = 0;
  std::vector<float> floats;
  std::vector<int32_t> ints;
  bool operator==(const ViewState&) const = default;
};

// ---- client to server ----
struct HelloMsg {
  uint16_t protocol = 0;
  std::string appId;
  std::string gameVersion;
  std::string nickname;
};
struct JoinLobbyMsg {};
struct JoinRandomRoomMsg {};
struct CreateRoomMsg {
  std::string name;  // empty: the server assigns one
  uint8_t maxPlayers = 0;
  bool isOpen = true;
  bool publishUserIds = true;
};
struct LeaveRoomMsg {};
struct SetRoomOpenMsg {
  bool isOpen = true;
};
struct SetNicknameMsg {
  std::string nickname;
};
struct InstantiateMsg {
  int32_t viewId = 0;
  std::string path;
  bool roomObject = false;
  Vector3 position;
  Quaternion rotation;
  NetValues data;
};
struct DestroyMsg {
  int32_t viewId = 0;
};
struct RequestOwnershipMsg {
  int32_t viewId = 0;
};
struct CallMsg {
  int32_t viewId = 0;
  std::string name;
  Delivery delivery = Delivery::kAll;
  int32_t targetActor = 0;  // only for kOnePlayer
  NetValues args;
};
struct StreamMsg {
  std::vector<ViewState> states;
};

using ClientMessage = std::variant<HelloMsg, JoinLobbyMsg, JoinRandomRoomMsg, CreateRoomMsg, LeaveRoomMsg,
                                   SetRoomOpenMsg, SetNicknameMsg, InstantiateMsg, DestroyMsg,
                                   RequestOwnershipMsg, CallMsg, StreamMsg>;

// ---- server to client ----
struct PlayerInfo {
  int32_t actor = 0;
  std::string userId;  // empty when the room does not publish user ids
  std::string nickname;
};
struct WelcomeMsg {
  std::string userId;
};
struct RefusedMsg {
  NetError cause = NetError::kNone;
  std::string detail;
};
struct JoinedLobbyMsg {};
struct JoinFailedMsg {
  bool randomJoin = true;  // false: a create failed
  NetError cause = NetError::kNone;
};
struct JoinedRoomMsg {
  uint32_t roomSerial = 0;  // unique per room for the server's lifetime
  std::string name;
  uint8_t maxPlayers = 0;
  bool isOpen = true;
  int32_t localActor = 0;
  int32_t masterActor = 0;
  std::vector<PlayerInfo> players;
};
struct LeftRoomMsg {};
struct PlayerEnteredMsg {
  PlayerInfo player;
};
struct PlayerLeftMsg {
  int32_t actor = 0;
};
struct MasterSwitchedMsg {
  int32_t masterActor = 0;
};
struct RoomOpenChangedMsg {
  bool isOpen = true;
};
struct NicknameChangedMsg {
  int32_t actor = 0;
  std::string nickname;
};
struct ObjectCreatedMsg {
  int32_t viewId = 0;
  int32_t creatorActor = 0;
  int32_t ownerActor = 0;  // 0: the room
  std::string path;
  bool roomObject = false;
  Vector3 position;
  Quaternion rotation;
  NetValues data;
};
struct ObjectDestroyedMsg {
  int32_t viewId = 0;
};
struct OwnerChangedMsg {
  int32_t viewId = 0;
  int32_t ownerActor = 0;
};
struct CallReceivedMsg {
  int32_t viewId = 0;
  int32_t senderActor = 0;
  std::string name;
  Delivery delivery = Delivery::kAll;
  NetValues args;
};
struct StateBatchMsg {
  uint32_t roomSerial = 0;
  int32_t senderActor = 0;
  std::vector<ViewState> states;
};
struct ErrorMsg {
  NetError code = NetError::kNone;
  uint8_t requestOpcode = 0;  // opcode of the refused client message
  int32_t viewId = 0;         // the view concerned, 0 for none
  std::string detail;
};
struct ShutdownMsg {};

using ServerMessage = std::variant<WelcomeMsg, RefusedMsg, JoinedLobbyMsg, JoinFailedMsg, JoinedRoomMsg, LeftRoomMsg,
                                   PlayerEnteredMsg, PlayerLeftMsg, MasterSwitchedMsg, RoomOpenChangedMsg,
                                   NicknameChangedMsg, ObjectCreatedMsg, ObjectDestroyedMsg, OwnerChangedMsg,
                                   CallReceivedMsg, StateBatchMsg, ErrorMsg, ShutdownMsg>;

}  // namespace wk::net
