#pragma once
// The realtime room service client. Operations are called on the main thread and return at once
// (kNone when sent); results come back as RoomListener callbacks, queued by the network thread
// and delivered by Poll. The game's message contract is handed in as data: the client checks
// every call, object and state against it before anything is sent. Once the connection is lost
// (the network thread noticed it, even before the next Poll tells the listeners) every operation
// says so instead of sending into the void.
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/client_link.h"
#include "platform/net/contract.h"
#include "platform/net/room_listener.h"
#include "platform/net/room_types.h"
#include "platform/net/wire_messages.h"

namespace wk::net {

class RoomClient {
 public:
  explicit RoomClient(const Contract& contract);
  ~RoomClient();
  RoomClient(const RoomClient&) = delete;
  RoomClient& operator=(const RoomClient&) = delete;

  void AddListener(RoomListener* listener);
  void RemoveListener(RoomListener* listener);

  // ---- connection ----
  NetError Connect(const ConnectSettings& settings);
  void Disconnect();
  // Stops the network thread without a goodbye, as a crashed or unplugged device would.
  void AbandonConnection();
  // Delivers what arrived since the last poll and sends streamed state that is due. Call once a
  // frame; a call from inside a callback does nothing. Do not destroy the client from a callback.
  void Poll();

  // ---- matchmaking ----
  NetError JoinLobby();
  NetError JoinRandomRoom();
  NetError CreateRoom(const RoomOptions& options);
  NetError LeaveRoom();
  NetError SetRoomOpen(bool isOpen);
  NetError SetNickname(std::string nickname);

  // ---- networked objects ----
  // Returns the new view id (0 on failure, with `error` set). The local copy exists at once and
  // OnObjectCreated runs inside the call.
  int32_t Instantiate(std::string_view path, Vector3 position, Quaternion rotation, NetValues data,
                      NetError* error = nullptr);
  // A room object: only the master client creates them; they belong to the room.
  int32_t InstantiateRoomObject(std::string_view path, Vector3 position, Quaternion rotation, NetValues data,
                                NetError* error = nullptr);
  // A view the scene carries with an id fixed in advance (1..kMaxSceneViewId), owned by the room.
  NetError RegisterSceneView(int32_t viewId);
  NetError Destroy(int32_t viewId);
  // Takes the view over; the service grants requests in arrival order and tells every member.
  NetError RequestOwnership(int32_t viewId);

  // ---- calls and state ----
  NetError Rpc(int32_t viewId, std::string_view name, Delivery delivery, NetValues args);
  NetError RpcTo(int32_t viewId, std::string_view name, int32_t targetActor, NetValues args);
  // Latest state of a view this client owns; sent at the send rate, newest only.
  NetError WriteState(int32_t viewId, std::vector<float> floats, std::vector<int32_t> ints = {});
  void SetSendRate(double hz);
  double sendRate() const { return sendRateHz_; }

  // ---- what the client knows ----
  const Contract& contract() const { return contract_; }
  ClientState state() const { return state_; }
  bool isConnectedAndReady() const { return state_ == ClientState::kConnected; }
  bool inLobby() const { return inLobby_; }
  bool inRoom() const { return inRoom_; }
  const std::string& userId() const { return userId_; }
  const std::string& nickname() const { return nickname_; }
  const RoomInfo& room() const { return room_; }
  // Actor number ascending.
  const std::vector<Player>& players() const { return players_; }
  const Player* FindPlayer(int32_t actor) const;
  int32_t localActor() const { return localActor_; }
  int32_t masterActor() const { return masterActor_; }
  bool isMasterClient() const { return inRoom_ && localActor_ == masterActor_; }
  const NetView* FindView(int32_t viewId) const;
  const std::map<int32_t, NetView>& views() const { return views_; }
  // True when this client acts for the view: it owns it, or the room does and this is the master.
  bool IsMine(int32_t viewId) const;

 private:
  enum class RoomOp { kNone, kJoining, kLeaving };

  NetError Send(const ClientMessage& m, Channel channel = Channel::kReliable);
  // kNone when the client is connected and its link still up; then also in a room.
  NetError ConnectionReady() const;
  NetError RoomTrafficReady() const;
  NetError CheckCall(const NetView& view, std::string_view name, Delivery delivery, int32_t target,
                     const NetValues& args, const CallEntry** entry) const;
  int32_t InstantiateAs(bool roomObject, std::string_view path, Vector3 position, Quaternion rotation,
                        NetValues data, NetError* error);
  void HandleLinkEvent(LinkEvent& e);
  void Apply(const ServerMessage& m);
  void ApplyRoomMessage(const ServerMessage& m);
  void ApplyStates(const StateBatchMsg& m);
  void EnterRoom(const JoinedRoomMsg& m);
  void ClearRoom();
  void Dropped(NetError cause, bool duringConnect);
  void SendDueStates();
  template <typename F>
  void Notify(F&& f);

  const Contract& contract_;
  ClientLink link_;
  std::vector<RoomListener*> listeners_;
  std::vector<LinkEvent> events_;
  bool polling_ = false;

  ClientState state_ = ClientState::kDisconnected;
  NetError pendingCause_ = NetError::kNone;  // why the service is about to drop us
  std::string appId_;
  std::string userId_;
  std::string nickname_;
  bool inLobby_ = false;
  bool inRoom_ = false;
  RoomOp roomOp_ = RoomOp::kNone;
  RoomInfo room_;
  std::vector<Player> players_;
  int32_t localActor_ = 0;
  int32_t masterActor_ = 0;
  std::map<int32_t, NetView> views_;
  std::map<int32_t, int32_t> sceneOwners_;  // told before the scene view was registered
  std::map<int32_t, bool> sceneDestroyed_;
  int32_t nextViewIndex_ = 1;

  double sendRateHz_ = 15;
  std::chrono::steady_clock::time_point nextSend_{};
  std::map<int32_t, ViewState> pendingStates_;
};

}  // namespace wk::net
