#pragma once
// Callbacks of the room client. All of them run on the main thread, inside RoomClient::Poll, or
// inside the send for a call of class kAll and for the client's own Instantiate and Destroy.
#include "platform/net/room_types.h"

namespace wk::net {

class RoomListener {
 public:
  virtual ~RoomListener() = default;

  virtual void OnConnected() {}
  virtual void OnConnectionFailed(NetError /*cause*/) {}
  virtual void OnDisconnected(NetError /*cause*/) {}
  virtual void OnJoinedLobby() {}
  virtual void OnJoinedRoom() {}
  virtual void OnLeftRoom() {}
  virtual void OnRandomJoinFailed(NetError /*cause*/) {}
  virtual void OnCreateRoomFailed(NetError /*cause*/) {}
  virtual void OnPlayerEntered(const Player& /*player*/) {}
  virtual void OnPlayerLeft(const Player& /*player*/) {}
  virtual void OnMasterSwitched(const Player& /*newMaster*/) {}
  virtual void OnRoomOpenChanged(bool /*isOpen*/) {}
  virtual void OnObjectCreated(const NetView& /*view*/) {}
  virtual void OnObjectDestroyed(const NetView& /*view*/) {}
  virtual void OnOwnerChanged(const NetView& /*view*/, int32_t /*previousOwner*/) {}
  virtual void OnCallReceived(const ReceivedCall& /*call*/) {}
  virtual void OnStateReceived(const ReceivedState& /*state*/) {}
  virtual void OnServerError(const ServerError& /*error*/) {}
};

}  // namespace wk::net
