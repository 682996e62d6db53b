/*
 * Keeps the client's side of a session with the room service: the connection state, the joined
 * room with its players, and the networked views. Requests are checked against local state and the
 * contract, encoded and handed to the link; several change local state at once instead of waiting
 * for an answer. Poll takes the link's events, decodes packets and gives them to Apply, which
 * passes room traffic on to ApplyRoomMessage; stored state is updated before listeners hear of it.
 * Poll has to be called regularly, because arriving messages and the states left by WriteState
 * move only there.
 */
#include "platform/net/room_client.h"

#include <algorithm>
#include <cmath>

#include "platform/net/byte_reader.h"
#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace wk::net {
namespace {

// Compares sequence numbers across the wrap of uint32_t: the unsigned difference read as signed is
// positive when a is ahead by less than half the range. With a = 2 and b = 4294967295 the
// difference is 3, so a is newer; equal numbers are not newer.
bool Newer(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }

bool IsFiniteRotation(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Joins several lambdas into one visitor for std::visit. A lambda that names the message type wins
// over a generic const auto& one, so the generic lambda catches just the types without a handler
// of their own.
template <typename... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

}  // namespace

RoomClient::RoomClient(const Contract& contract) : contract_(contract) {}

RoomClient::~RoomClient() = default;

// Only the pointer is kept, so a listener has to be removed before it is destroyed. One added
// twice is called twice, and RemoveListener takes out both entries.
void RoomClient::AddListener(RoomListener* listener) { listeners_.push_back(listener); }

void RoomClient::RemoveListener(RoomListener* listener) { std::erase(listeners_, listener); }

template <typename F>
void RoomClient::Notify(F&& f) {
  // A snapshot, so that listeners may add or remove listeners while being called.
  std::vector<RoomListener*> snapshot = listeners_;
  // The second lookup skips a listener that an earlier callback removed, whose pointer may already
  // dangle. One added during the round is first called at the next notification.
  for (RoomListener* l : snapshot) {
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
  }
}

// ---------------------------------------------------------------- connection

NetError RoomClient::Connect(const ConnectSettings& settings) {
  // kNone from here means only that the attempt began; the outcome arrives through Poll as
  // OnConnected or OnConnectionFailed. A connection still being closed also counts as connected,
  // so a new attempt has to wait until the drop has been handled.
  if (state_ != ClientState::kDisconnected) return NetError::kAlreadyConnected;
  if (settings.appId.empty() || settings.appId.size() > kMaxNameBytes || settings.gameVersion.size() > kMaxNameBytes ||
      settings.nickname.size() > kMaxNameBytes || !IsValidUtf8(settings.appId) || !IsValidUtf8(settings.gameVersion) ||
      !IsValidUtf8(settings.nickname)) {
    return NetError::kBadHello;
  }
  state_ = ClientState::kConnecting;
  // Clears the reason left by an earlier connection, which would otherwise be reported as the
  // cause when this one ends.
  pendingCause_ = NetError::kNone;
  appId_ = settings.appId;
  nickname_ = settings.nickname;
  link_.Start({settings.host, settings.port, settings.timeouts, settings.connectTimeoutMs});
  Send(HelloMsg{kProtocolVersion, settings.appId, settings.gameVersion, settings.nickname});
  return NetError::kNone;
}

// Only starts the closing. Room data stays until the link reports the end and Dropped runs in a
// later Poll, but requests that go through ConnectionReady are refused from now on.
void RoomClient::Disconnect() {
  if (state_ == ClientState::kDisconnected || state_ == ClientState::kDisconnecting) return;
  state_ = ClientState::kDisconnecting;
  link_.Disconnect();
}

// Ends the connection without waiting for the link to report it: the listeners are told before
// this returns. The events still queued are taken and thrown away so that the next Poll does not
// apply them.
void RoomClient::AbandonConnection() {
  if (state_ == ClientState::kDisconnected) return;
  link_.Abandon();
  std::vector<LinkEvent> ignored;
  link_.TakeEvents(ignored);
  Dropped(NetError::kConnectionLost, false);
}

void RoomClient::Poll() {
  if (polling_) return;  // a listener polling from inside a callback would reorder delivery
  polling_ = true;
  // events_ is a member that is emptied and refilled by each poll. The states go out after the
  // events, so a view destroyed or handed to another owner by this batch is no longer sent.
  events_.clear();
  link_.TakeEvents(events_);
  for (LinkEvent& e : events_) HandleLinkEvent(e);
  SendDueStates();
  polling_ = false;
}

void RoomClient::HandleLinkEvent(LinkEvent& e) {
  switch (e.kind) {
    case LinkEvent::Kind::kConnected: break;  // the hello is on its way; Welcome makes us ready
    case LinkEvent::Kind::kConnectFailed: Dropped(e.cause, true); break;
    case LinkEvent::Kind::kDisconnected:
      // A refusal or shutdown message arrives before the link closes and leaves its reason in
      // pendingCause_. That reason says more than the link's own cause, so it goes first.
      Dropped(pendingCause_ != NetError::kNone ? pendingCause_ : e.cause, state_ == ClientState::kConnecting);
      break;
    case LinkEvent::Kind::kPacket: {
      ServerMessage m;
      if (Decode(e.data, m) != NetError::kNone) return;  // a broken packet from the service is dropped
      Apply(m);
      break;
    }
  }
}

void RoomClient::Dropped(NetError cause, bool duringConnect) {
  if (state_ == ClientState::kDisconnected) return;
  // Read before ClearRoom resets it, since it decides whether OnLeftRoom is due ahead of
  // OnDisconnected.
  bool wasInRoom = inRoom_;
  // All state is reset before the first callback, so a listener that hears of the failure sees a
  // disconnected client and may call Connect again. The early return above keeps a second report
  // of the same loss silent.
  state_ = ClientState::kDisconnected;
  inLobby_ = false;
  roomOp_ = RoomOp::kNone;
  ClearRoom();
  if (duringConnect) {
    Notify([&](RoomListener& l) { l.OnConnectionFailed(cause); });
    return;
  }
  if (wasInRoom) Notify([](RoomListener& l) { l.OnLeftRoom(); });
  Notify([&](RoomListener& l) { l.OnDisconnected(cause); });
}

NetError RoomClient::ConnectionReady() const {
  if (state_ != ClientState::kConnected) return NetError::kNotConnected;
  // The network thread already knows the connection is gone; the callbacks follow at the next poll.
  if (!link_.up()) return NetError::kConnectionLost;
  return NetError::kNone;
}

NetError RoomClient::RoomTrafficReady() const {
  if (NetError e = ConnectionReady(); e != NetError::kNone) return e;
  return inRoom_ ? NetError::kNone : NetError::kNotInRoom;
}

// Encodes into a local buffer first, so a message over a limit returns its error and none of its
// partial bytes reach the link. kNone means handed over, not delivered.
NetError RoomClient::Send(const ClientMessage& m, Channel channel) {
  Bytes packet;
  if (NetError e = Encode(m, packet); e != NetError::kNone) return e;
  link_.Send(std::move(packet), channel);
  return NetError::kNone;
}

// ---------------------------------------------------------------- matchmaking

NetError RoomClient::JoinLobby() {
  if (NetError e = ConnectionReady(); e != NetError::kNone) return e;
  if (inRoom_ || roomOp_ != RoomOp::kNone) return NetError::kAlreadyInRoom;
  return Send(JoinLobbyMsg{});
}

NetError RoomClient::JoinRandomRoom() {
  if (NetError e = ConnectionReady(); e != NetError::kNone) return e;
  if (inRoom_) return NetError::kAlreadyInRoom;
  if (roomOp_ != RoomOp::kNone) return NetError::kBusy;
  // Stays set until JoinedRoomMsg, JoinFailedMsg or a lost connection clears it; further join or
  // create requests get kBusy meanwhile.
  roomOp_ = RoomOp::kJoining;
  return Send(JoinRandomRoomMsg{});
}

NetError RoomClient::CreateRoom(const RoomOptions& options) {
  if (NetError e = ConnectionReady(); e != NetError::kNone) return e;
  if (inRoom_) return NetError::kAlreadyInRoom;
  if (roomOp_ != RoomOp::kNone) return NetError::kBusy;
  // Every room of a game has the game's settings; the service refuses any other.
  if (options.maxPlayers != contract_.maxPlayers() || options.publishUserIds != contract_.publishUserIds() ||
      options.name.size() > kMaxNameBytes || !IsValidUtf8(options.name)) {
    return NetError::kBadRoomOptions;
  }
  // Creating shares kJoining with the random join, since both end in JoinedRoomMsg or
  // JoinFailedMsg. The randomJoin flag of the failure then picks the callback.
  roomOp_ = RoomOp::kJoining;
  return Send(CreateRoomMsg{options.name, static_cast<uint8_t>(options.maxPlayers), options.isOpen,
                            options.publishUserIds});
}

NetError RoomClient::LeaveRoom() {
  if (!inRoom_) return NetError::kNotInRoom;
  if (roomOp_ != RoomOp::kNone) return NetError::kBusy;
  // Set ahead of ClearRoom, which turns inRoom_ off but leaves roomOp_ alone. Until the answer
  // comes, a join or create gets kBusy and a second LeaveRoom gets kNotInRoom.
  roomOp_ = RoomOp::kLeaving;
  // Room traffic still in flight is ignored from here on; OnLeftRoom comes with the answer.
  ClearRoom();
  return Send(LeaveRoomMsg{});
}

// The stored room_.isOpen does not change here but when RoomOpenChangedMsg arrives.
NetError RoomClient::SetRoomOpen(bool isOpen) {
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return e;
  return Send(SetRoomOpenMsg{isOpen});
}

NetError RoomClient::SetNickname(std::string nickname) {
  if (nickname.size() > kMaxNameBytes || !IsValidUtf8(nickname)) return NetError::kTooLarge;
  if (NetError e = ConnectionReady(); e != NetError::kNone) return e;
  nickname_ = nickname;
  // The local player's entry takes the new name at once and without a callback; the string is
  // moved into the message only after these copies are made.
  for (Player& p : players_) {
    if (p.isLocal) p.nickname = nickname;
  }
  return Send(SetNicknameMsg{std::move(nickname)});
}

// ---------------------------------------------------------------- objects

int32_t RoomClient::Instantiate(std::string_view path, Vector3 position, Quaternion rotation, NetValues data,
                                NetError* error) {
  return InstantiateAs(false, path, position, rotation, std::move(data), error);
}

int32_t RoomClient::InstantiateRoomObject(std::string_view path, Vector3 position, Quaternion rotation,
                                          NetValues data, NetError* error) {
  return InstantiateAs(true, path, position, rotation, std::move(data), error);
}

// Shared path of both public creators. It makes the object locally without waiting for the service
// and returns its view id, or 0 with the reason in error. If the service refuses later, the
// ErrorMsg handler in Apply removes the local copy again.
int32_t RoomClient::InstantiateAs(bool roomObject, std::string_view path, Vector3 position, Quaternion rotation,
                                  NetValues data, NetError* error) {
  auto fail = [&](NetError e) {
    if (error) *error = e;
    return 0;
  };
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return fail(e);
  const ResourceForm* form = contract_.MatchResource(path);
  if (!form) return fail(NetError::kBadResource);
  // The caller's choice has to match the scope in the contract both ways: a room resource cannot
  // be made as a personal object, nor a personal one as a room object.
  if (roomObject != (form->scope == ObjectScope::kRoom)) return fail(NetError::kNotAllowed);
  if (roomObject && !isMasterClient()) return fail(NetError::kNotAllowed);
  if (!position.IsFinite() || !IsFiniteRotation(rotation)) return fail(NetError::kNonFinite);
  if (NetError e = contract_.CheckCreationData(*form, data, userId_, nullptr); e != NetError::kNone) return fail(e);
  // Indexes run from 1 to kViewIdsPerActor - 1. They are not reused after Destroy, because only
  // ClearRoom resets the counter, so a long stay with many creations can use them up.
  if (nextViewIndex_ >= kViewIdsPerActor) return fail(NetError::kViewIdOutOfRange);
  // A limit of 0 means no limit. Only live personal objects of the same kind made by this player
  // count, so destroying one frees a place.
  if (size_t limit = contract_.kind(form->kind).maxPerMember; limit > 0 && !roomObject) {
    size_t mine = 0;
    for (const auto& [id, v] : views_) {
      mine += v.creator == localActor_ && !v.roomObject && v.kind == form->kind ? 1 : 0;
    }
    if (mine >= limit) return fail(NetError::kRoomLimit);
  }

  // Each actor has its own block of ids, so clients can number objects without asking the service.
  // If kViewIdsPerActor were 1000, actor 2's first object would get 2 * 1000 + 1 = 2001; an index
  // equal to the block size would run into actor 3's block.
  int32_t viewId = localActor_ * kViewIdsPerActor + nextViewIndex_;
  InstantiateMsg m{viewId, std::string(path), roomObject, position, rotation, data};
  if (NetError e = Send(m); e != NetError::kNone) return fail(e);
  // Counted up only after the send succeeded, so a message that fails to encode uses up no id.
  ++nextViewIndex_;
  NetView v;
  v.viewId = viewId;
  v.kind = form->kind;
  v.path = std::string(path);
  v.creator = localActor_;
  // A room object belongs to the room instead of its creator, so control follows the master client
  // when that role moves (see IsMine).
  v.owner = roomObject ? kRoomOwner : localActor_;
  v.roomObject = roomObject;
  v.position = position;
  v.rotation = rotation;
  v.data = std::move(data);
  // Listeners get a copy because a callback may destroy this very view and so erase the stored
  // one.
  NetView copy = views_.insert_or_assign(viewId, std::move(v)).first->second;
  Notify([&](RoomListener& l) { l.OnObjectCreated(copy); });
  if (error) *error = NetError::kNone;
  return viewId;
}

// Makes a view that is part of the scene known to the client; nothing is sent and no creation
// callback is made. Registering the same id again succeeds and keeps the existing view with its
// state.
NetError RoomClient::RegisterSceneView(int32_t viewId) {
  if (!inRoom_) return NetError::kNotInRoom;
  auto kind = contract_.sceneViewKind();
  if (!kind || viewId < 1 || viewId > kMaxSceneViewId) return NetError::kViewIdOutOfRange;
  // The service may have reported a destroyed scene view or a new owner before the scene
  // registered it. sceneDestroyed_ and sceneOwners_ keep that news, so the view is refused here or
  // starts with the right owner below.
  if (sceneDestroyed_.count(viewId)) return NetError::kUnknownView;
  if (views_.count(viewId)) return NetError::kNone;
  NetView v;
  v.viewId = viewId;
  v.kind = *kind;
  v.scene = true;
  if (auto it = sceneOwners_.find(viewId); it != sceneOwners_.end()) v.owner = it->second;
  views_.emplace(viewId, std::move(v));
  return NetError::kNone;
}

NetError RoomClient::Destroy(int32_t viewId) {
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return e;
  auto it = views_.find(viewId);
  if (it == views_.end()) return NetError::kUnknownView;
  if (!IsMine(viewId)) return NetError::kNotAllowed;
  // The message goes first, so a failed send leaves the view in place.
  if (NetError e = Send(DestroyMsg{viewId}); e != NetError::kNone) return e;
  // Moved out before the erase so that listeners can still read the view after it has left the
  // map.
  NetView gone = std::move(it->second);
  views_.erase(it);
  pendingStates_.erase(viewId);
  // Keeps a later RegisterSceneView from bringing the view back while the client stays in this
  // room.
  if (gone.scene) sceneDestroyed_[viewId] = true;
  Notify([&](RoomListener& l) { l.OnObjectDestroyed(gone); });
  return NetError::kNone;
}

// Only asks: the stored owner changes when OwnerChangedMsg arrives. For a view this player already
// owns nothing is sent and the answer is kNone.
NetError RoomClient::RequestOwnership(int32_t viewId) {
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return e;
  const NetView* v = FindView(viewId);
  if (!v) return NetError::kUnknownView;
  if (!contract_.kind(v->kind).transferable) return NetError::kNotAllowed;
  if (v->owner == localActor_) return NetError::kNone;
  return Send(RequestOwnershipMsg{viewId});
}

// ---------------------------------------------------------------- calls and state

NetError RoomClient::CheckCall(const NetView& view, std::string_view name, Delivery delivery, int32_t target,
                               const NetValues& args, const CallEntry** entry) const {
  // The contract is looked up by the view's kind as well as the name, so a call known for one kind
  // is unknown for another. entry is written only when every check passes, and target matters only
  // for kOnePlayer.
  const CallEntry* s = contract_.FindCall(view.kind, name);
  if (!s) return NetError::kUnknownCall;
  if (s->delivery != delivery) return NetError::kWrongDelivery;
  if (s->sender == SenderRule::kViewOwner && !IsMine(view.viewId)) return NetError::kNotAllowed;
  if (s->sender == SenderRule::kMasterClient && !isMasterClient()) return NetError::kNotAllowed;
  if (NetError e = contract_.CheckArgs(*s, args, nullptr); e != NetError::kNone) return e;
  if (delivery == Delivery::kOnePlayer && !FindPlayer(target)) return NetError::kUnknownTarget;
  *entry = s;
  return NetError::kNone;
}

NetError RoomClient::Rpc(int32_t viewId, std::string_view name, Delivery delivery, NetValues args) {
  if (delivery == Delivery::kOnePlayer) return NetError::kWrongDelivery;  // RpcTo names the player
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return e;
  const NetView* view = FindView(viewId);
  if (!view) return NetError::kUnknownView;
  const CallEntry* entry = nullptr;
  if (NetError e = CheckCall(*view, name, delivery, 0, args, &entry); e != NetError::kNone) return e;
  if (NetError e = Send(CallMsg{viewId, std::string(name), delivery, 0, args}); e != NetError::kNone) return e;
  // With kAll the sender's own listeners are called right here, before Rpc returns and without
  // waiting for the service. The message took a copy of args, so they can be moved into the local
  // call now.
  if (delivery == Delivery::kAll) {
    ReceivedCall local{viewId, localActor_, std::string(name), delivery, std::move(args)};
    Notify([&](RoomListener& l) { l.OnCallReceived(local); });
  }
  return NetError::kNone;
}

NetError RoomClient::RpcTo(int32_t viewId, std::string_view name, int32_t targetActor, NetValues args) {
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return e;
  const NetView* view = FindView(viewId);
  if (!view) return NetError::kUnknownView;
  const CallEntry* entry = nullptr;
  if (NetError e = CheckCall(*view, name, Delivery::kOnePlayer, targetActor, args, &entry); e != NetError::kNone) {
    return e;
  }
  // Nothing is called locally, not even when the target is this player; the call goes out through
  // the link either way.
  return Send(CallMsg{viewId, std::string(name), Delivery::kOnePlayer, targetActor, std::move(args)});
}

NetError RoomClient::WriteState(int32_t viewId, std::vector<float> floats, std::vector<int32_t> ints) {
  if (NetError e = RoomTrafficReady(); e != NetError::kNone) return e;
  const NetView* view = FindView(viewId);
  if (!view) return NetError::kUnknownView;
  if (!IsMine(viewId)) return NetError::kNotAllowed;
  // The 0 is only a placeholder; SendDueStates gives the real sequence number when the state goes
  // out.
  ViewState s{viewId, 0, std::move(floats), std::move(ints)};
  if (NetError e = contract_.CheckState(view->kind, s, nullptr); e != NetError::kNone) return e;
  // One slot per view: a second write before the next send replaces the first, so only the latest
  // state travels.
  pendingStates_[viewId] = std::move(s);
  return NetError::kNone;
}

void RoomClient::SetSendRate(double hz) {
  // Zero, negative, NaN and infinite rates leave the old rate in force, which keeps the division
  // in SendDueStates away from them. A rate of 500 becomes 120.
  if (hz > 0 && std::isfinite(hz)) sendRateHz_ = std::min(hz, 120.0);
}

// Sends the waiting states once the interval has passed, packed into as few stream packets as the
// limits allow. Called too early it leaves them pending for a later poll.
void RoomClient::SendDueStates() {
  if (pendingStates_.empty() || !inRoom_) return;
  auto now = std::chrono::steady_clock::now();
  if (now < nextSend_) return;
  auto interval = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(1.0 / sendRateHz_));
  // Adding to the planned time instead of to now keeps the average rate when polls come slightly
  // late. With a 100 ms interval and a send planned for 1000, a poll at 1030 plans 1100; a poll at
  // 1150 is over one interval late and plans 1250, so missed sends are not made up in a burst.
  nextSend_ = (now - nextSend_ > interval) ? now + interval : nextSend_ + interval;

  StreamMsg batch;
  size_t bytes = 2;
  auto flush = [&] {
    if (!batch.states.empty()) Send(batch, Channel::kStream);
    batch.states.clear();
    bytes = 2;
  };
  for (auto& [viewId, state] : pendingStates_) {
    auto it = views_.find(viewId);
    if (it == views_.end() || !IsMine(viewId)) continue;  // ownership moved on since it was written
    // Numbered on sending, so states overwritten or skipped use up no number and receivers can
    // tell old from new.
    state.seq = ++it->second.sendSeq;
    // Running size estimate that keeps a batch within 1200 bytes. A state with 3 floats and 2 ints
    // counts 10 + 4 * 5 = 30, so 39 of them make 2 + 39 * 30 = 1172 and the fortieth would start a
    // new packet, unless kMaxStreamViews is reached sooner. A single state above the limit goes
    // out in a packet of its own.
    size_t size = 10 + 4 * (state.floats.size() + state.ints.size());
    if (batch.states.size() == kMaxStreamViews || bytes + size > 1200) flush();
    bytes += size;
    batch.states.push_back(std::move(state));
  }
  flush();
  // Drops the skipped entries as well as the moved-from ones.
  pendingStates_.clear();
}

// ---------------------------------------------------------------- what arrives

void RoomClient::Apply(const ServerMessage& m) {
  std::visit(Overloaded{
                 [&](const WelcomeMsg& w) {
                   // Counts only while connecting, so a welcome that arrives after Disconnect was
                   // called does not revive the connection.
                   if (state_ != ClientState::kConnecting) return;
                   state_ = ClientState::kConnected;
                   userId_ = w.userId;
                   Notify([](RoomListener& l) { l.OnConnected(); });
                 },
                 [&](const RefusedMsg& r) { pendingCause_ = r.cause; },
                 [&](const ShutdownMsg&) { pendingCause_ = NetError::kServerShutdown; },
                 [&](const JoinedLobbyMsg&) {
                   inLobby_ = true;
                   Notify([](RoomListener& l) { l.OnJoinedLobby(); });
                 },
                 [&](const JoinFailedMsg& f) {
                   if (roomOp_ == RoomOp::kJoining) roomOp_ = RoomOp::kNone;
                   if (f.randomJoin) {
                     Notify([&](RoomListener& l) { l.OnRandomJoinFailed(f.cause); });
                   } else {
                     Notify([&](RoomListener& l) { l.OnCreateRoomFailed(f.cause); });
                   }
                 },
                 [&](const JoinedRoomMsg& j) {
                   // Cleared before EnterRoom notifies, so a listener may call LeaveRoom from
                   // OnJoinedRoom without getting kBusy.
                   roomOp_ = RoomOp::kNone;
                   EnterRoom(j);
                 },
                 [&](const LeftRoomMsg&) {
                   // Only an answer to LeaveRoom counts. The room data is already gone by now, and
                   // roomOp_ is reset before the callback so that a listener can join the next
                   // room from it.
                   if (roomOp_ != RoomOp::kLeaving) return;
                   roomOp_ = RoomOp::kNone;
                   Notify([](RoomListener& l) { l.OnLeftRoom(); });
                 },
                 [&](const ErrorMsg& e) {
                   // A refused instantiation takes the local copy back.
                   if (e.requestOpcode == kOpcodeOf<InstantiateMsg> && inRoom_) {
                     auto it = views_.find(e.viewId);
                     // Only an object this client created itself is taken back, not a scene view
                     // or another player's object. The listeners hear OnObjectDestroyed first and
                     // then OnServerError with the reason.
                     if (it != views_.end() && it->second.creator == localActor_ && !it->second.scene) {
                       NetView gone = std::move(it->second);
                       views_.erase(it);
                       Notify([&](RoomListener& l) { l.OnObjectDestroyed(gone); });
                     }
                   }
                   ServerError err{e.code, e.requestOpcode, e.viewId, e.detail};
                   Notify([&](RoomListener& l) { l.OnServerError(err); });
                 },
                 [&](const auto&) {
                   // Everything without a handler above is room traffic and is dropped unless the
                   // client is in a room.
                   if (inRoom_ && roomOp_ != RoomOp::kLeaving) ApplyRoomMessage(m);
                 },
             },
             m);
}

// Starts from an empty room, so nothing of an earlier one survives. Views are not part of the join
// message; they follow through ObjectCreatedMsg and RegisterSceneView.
void RoomClient::EnterRoom(const JoinedRoomMsg& j) {
  ClearRoom();
  inRoom_ = true;
  inLobby_ = false;
  room_ = {j.roomSerial, j.name, j.maxPlayers, j.isOpen};
  localActor_ = j.localActor;
  masterActor_ = j.masterActor;
  for (const PlayerInfo& p : j.players) players_.push_back({p.actor, p.userId, p.nickname, p.actor == j.localActor});
  // Players are kept in ascending actor order, whatever order the service lists them in;
  // PlayerEnteredMsg sorts again for the same reason.
  std::sort(players_.begin(), players_.end(), [](const Player& a, const Player& b) { return a.actor < b.actor; });
  Notify([](RoomListener& l) { l.OnJoinedRoom(); });
}

// Shared by entering, leaving and losing the connection. It calls no listener and leaves roomOp_
// and inLobby_ to the caller.
void RoomClient::ClearRoom() {
  inRoom_ = false;
  room_ = {};
  players_.clear();
  localActor_ = 0;
  masterActor_ = 0;
  views_.clear();
  sceneOwners_.clear();
  sceneDestroyed_.clear();
  pendingStates_.clear();
  // Starts at 1, which leaves index 0 of each actor's id block unused.
  nextViewIndex_ = 1;
}

void RoomClient::ApplyRoomMessage(const ServerMessage& m) {
  std::visit(
      Overloaded{
          [&](const PlayerEnteredMsg& e) {
            Player p{e.player.actor, e.player.userId, e.player.nickname, false};
            players_.push_back(p);
            std::sort(players_.begin(), players_.end(), [](const Player& a, const Player& b) { return a.actor < b.actor; });
            Notify([&](RoomListener& l) { l.OnPlayerEntered(p); });
          },
          [&](const PlayerLeftMsg& e) {
            auto it = std::find_if(players_.begin(), players_.end(), [&](const Player& p) { return p.actor == e.actor; });
            if (it == players_.end()) return;
            // Copied before the erase, which ends the life of the entry the iterator points to.
            Player gone = *it;
            players_.erase(it);
            Notify([&](RoomListener& l) { l.OnPlayerLeft(gone); });
          },
          [&](const MasterSwitchedMsg& e) {
            // The new master is stored even if no such player is listed, because isMasterClient
            // and IsMine depend on it; only the callback needs the player's entry.
            masterActor_ = e.masterActor;
            if (const Player* p = FindPlayer(e.masterActor)) {
              Player master = *p;
              Notify([&](RoomListener& l) { l.OnMasterSwitched(master); });
            }
          },
          [&](const RoomOpenChangedMsg& e) {
            room_.isOpen = e.isOpen;
            Notify([&](RoomListener& l) { l.OnRoomOpenChanged(e.isOpen); });
          },
          [&](const NicknameChangedMsg& e) {
            for (Player& p : players_) {
              if (p.actor == e.actor) p.nickname = e.nickname;
            }
          },
          [&](const ObjectCreatedMsg& e) {
            const ResourceForm* form = contract_.MatchResource(e.path);
            // An object whose path the contract does not know has no kind to check it by, so it is
            // left out and no listener hears of it.
            if (!form) return;
            NetView v;
            v.viewId = e.viewId;
            v.kind = form->kind;
            v.path = e.path;
            v.creator = e.creatorActor;
            v.owner = e.ownerActor;
            v.roomObject = e.roomObject;
            v.position = e.position;
            v.rotation = e.rotation;
            v.data = e.data;
            NetView copy = views_.insert_or_assign(e.viewId, std::move(v)).first->second;
            Notify([&](RoomListener& l) { l.OnObjectCreated(copy); });
          },
          [&](const ObjectDestroyedMsg& e) {
            // Noted even when the view is not registered yet, so that RegisterSceneView refuses it
            // later.
            if (e.viewId >= 1 && e.viewId <= kMaxSceneViewId) sceneDestroyed_[e.viewId] = true;
            auto it = views_.find(e.viewId);
            // Also the end for an object this client destroyed itself: Destroy has already removed
            // it and told the listeners.
            if (it == views_.end()) return;
            NetView gone = std::move(it->second);
            views_.erase(it);
            pendingStates_.erase(e.viewId);
            Notify([&](RoomListener& l) { l.OnObjectDestroyed(gone); });
          },
          [&](const OwnerChangedMsg& e) {
            auto it = views_.find(e.viewId);
            if (it == views_.end()) {
              // Remembers the owner of a scene view that is not registered yet; RegisterSceneView
              // picks it up.
              if (e.viewId >= 1 && e.viewId <= kMaxSceneViewId) sceneOwners_[e.viewId] = e.ownerActor;
              return;
            }
            int32_t previous = it->second.owner;
            it->second.owner = e.ownerActor;
            // Forgets that a state was received, so the next one is accepted whatever its number:
            // the new owner's count need not continue the old one's.
            it->second.hasState = false;
            NetView copy = it->second;
            Notify([&](RoomListener& l) { l.OnOwnerChanged(copy, previous); });
          },
          [&](const CallReceivedMsg& e) {
            ReceivedCall call{e.viewId, e.senderActor, e.name, e.delivery, e.args};
            Notify([&](RoomListener& l) { l.OnCallReceived(call); });
          },
          [&](const StateBatchMsg& e) { ApplyStates(e); },
          [&](const auto&) {},
      },
      m);
}

// Stores the newest state of each known view and reports it. Numbers are compared only between
// states of the same sender: after 7, another 7 or a late 6 is skipped and 8 is taken, while the
// first state from a different sender passes with any number.
void RoomClient::ApplyStates(const StateBatchMsg& m) {
  if (m.roomSerial != room_.serial) return;  // left over from a room this client has left
  for (const ViewState& s : m.states) {
    // Looked up anew for each state, since a callback for the previous one may have destroyed
    // views or left the room.
    auto it = views_.find(s.viewId);
    if (it == views_.end()) continue;
    NetView& v = it->second;
    // Only the newest state counts; a packet that arrives late is dropped.
    if (v.hasState && v.lastStateSender == m.senderActor && !Newer(s.seq, v.lastSeq)) continue;
    v.hasState = true;
    v.lastSeq = s.seq;
    v.lastStateSender = m.senderActor;
    v.floats = s.floats;
    v.ints = s.ints;
    ReceivedState state{s.viewId, m.senderActor, s.seq, s.floats, s.ints};
    Notify([&](RoomListener& l) { l.OnStateReceived(state); });
  }
}

// ---------------------------------------------------------------- queries

const Player* RoomClient::FindPlayer(int32_t actor) const {
  for (const Player& p : players_) {
    if (p.actor == actor) return &p;
  }
  return nullptr;
}

// Returns null for an unknown id. The pointer leads into views_, so do not hold it across
// callbacks or calls that may remove the view.
const NetView* RoomClient::FindView(int32_t viewId) const {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : &it->second;
}

bool RoomClient::IsMine(int32_t viewId) const {
  const NetView* v = FindView(viewId);
  if (!v || !inRoom_) return false;
  // Besides its own views, the master client controls those owned by the room. That can change
  // with MasterSwitchedMsg alone, so ask again each time instead of storing the answer.
  return v->owner == localActor_ || (v->owner == kRoomOwner && isMasterClient());
}

}  // namespace wk::net
