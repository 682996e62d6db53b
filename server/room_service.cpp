/*
 * Turns what connected peers send into changes of sessions and rooms, and answers through the
 * courier. A packet passes OnPacket, which charges the session's rate budgets and decodes it, then
 * Dispatch, which insists on a hello first and on being in or out of a room, and then reaches one
 * handler here or in the view traffic. A session names its room by serial and actor number rather
 * than by pointer, so the room is looked up anew for each message. A room lives from CreateRoom
 * until LeaveRoom finds it empty, and the name set and the counts in stats_ must change together
 * with the maps.
 */
#include "room_service.h"

#include <chrono>
#include <cstdio>
#include <random>

#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace wk::rooms {
namespace {

using net::NetError;

// Joins several lambdas into one callable, so that std::visit picks the one whose parameter
// matches the message. Without the using-declaration, the call operators inherited from different
// bases would be ambiguous.
template <typename... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
// Lets the compiler work out the lambda types, which have no names to write down.
template <typename... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// The first draw fills the upper 32 bits and the second the lower ones. The clock is mixed in so
// that the result still varies where random_device yields a fixed sequence.
uint64_t RandomSalt() {
  std::random_device rd;
  return (static_cast<uint64_t>(rd()) << 32) ^ rd() ^
         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// Salt 0x2a and serial 7 give "000000000000002a-7". The longest result is 16 hex digits, a dash
// and 20 decimal digits, 37 characters plus the terminator, which fits the buffer.
std::string MakeUserId(uint64_t salt, uint64_t serial) {
  char id[40];
  std::snprintf(id, sizeof id, "%016llx-%llu", static_cast<unsigned long long>(salt),
                static_cast<unsigned long long>(serial));
  return id;
}

// Members are built in the order the header declares them, not the order listed here: stats_ has
// to come before courier_, and courier_ before views_, because each is handed to the next.
RoomService::RoomService(std::vector<const net::Contract*> contracts, ServerConfig config, Outbox& outbox,
                         const Logger& log)
    : contracts_(std::move(contracts)),
      config_(config),
      log_(log),
      courier_(outbox, log, stats_),
      views_(courier_),
      userSalt_(config.userIdSalt != 0 ? config.userIdSalt : RandomSalt()) {}

// The first contract with an equal version wins. The pointer itself serves as the game's identity
// later: JoinRandomRoom compares contract addresses, not version strings.
const net::Contract* RoomService::ContractFor(const std::string& gameVersion) const {
  for (const net::Contract* c : contracts_) {
    if (c->gameVersion() == gameVersion) return c;
  }
  return nullptr;
}

// Serial 0 means "in no room"; room serials are handed out from 1.
Room* RoomService::RoomOf(const Session& s) {
  if (s.roomSerial == 0) return nullptr;
  auto it = rooms_.find(s.roomSerial);
  return it == rooms_.end() ? nullptr : it->second.get();
}

// A peer over the limit gets no session, so whatever it still sends finds nothing in OnPacket and
// is ignored, and its later disconnect changes no count.
void RoomService::OnConnect(PeerId peer, double now) {
  if (sessions_.size() >= config_.maxClients) {
    courier_.Send(peer, net::RefusedMsg{NetError::kServerFull, "the service holds its maximum of clients"});
    courier_.Disconnect(peer, NetError::kServerFull);
    return;
  }
  sessions_.insert_or_assign(peer, Session(peer, now, config_));
  stats_.clients.store(static_cast<uint32_t>(sessions_.size()), std::memory_order_relaxed);
  log_.Log(LogLevel::kDebug, "peer " + std::to_string(peer) + " connected");
}

void RoomService::OnDisconnect(PeerId peer, double /*now*/) {
  auto it = sessions_.find(peer);
  if (it == sessions_.end()) return;
  if (log_.Enabled(LogLevel::kInfo) && it->second.greeted) log_.Log(LogLevel::kInfo, Describe(it->second) + " disconnected");
  // Must come before the erase, since LeaveRoom works on the session itself. The peer has gone, so
  // only the other members are told.
  LeaveRoom(it->second, false);
  sessions_.erase(it);
  stats_.clients.store(static_cast<uint32_t>(sessions_.size()), std::memory_order_relaxed);
}

void RoomService::Tick(double now) {
  // A few checks a second are plenty for a timeout of seconds; scanning every session on every
  // turn of the loop would cost more than the traffic.
  if (now < nextSilenceCheck_) return;
  // Counted from now rather than from the missed deadline, so a late tick is not followed by a
  // burst of catch-up checks. A check at 10.0 makes the ticks before 10.25 return at once.
  nextSilenceCheck_ = now + 0.25;
  uint64_t entries = 0;
  for (const auto& [serial, room] : rooms_) {
    entries += room->viewCount() + room->buffered().size() + room->destroyedSceneViews().size();
  }
  stats_.roomEntries.store(entries, std::memory_order_relaxed);
  // Collected first and dropped afterwards, because erasing from the map inside the loop over it
  // would invalidate the iterator.
  std::vector<PeerId> silent;
  for (const auto& [peer, s] : sessions_) {
    // Only peers that have not greeted can time out here. With the default of 5 seconds, one that
    // connected at 100.0 is dropped by the first check later than 105.0.
    if (!s.greeted && now - s.connectedAt > config_.helloTimeoutSeconds) silent.push_back(peer);
  }
  for (PeerId peer : silent) {
    log_.Log(LogLevel::kInfo, "peer " + std::to_string(peer) + " sent no hello; dropped");
    courier_.Disconnect(peer, NetError::kTimeout);
    // No LeaveRoom is needed: before its hello a session cannot enter a room, so no member is left
    // behind.
    sessions_.erase(peer);
  }
  if (!silent.empty()) stats_.clients.store(static_cast<uint32_t>(sessions_.size()), std::memory_order_relaxed);
}

// Everyone is sent the notice before the first disconnect is asked for. Sessions and rooms are
// left in place; OnDisconnect is what removes them.
void RoomService::Shutdown() {
  std::vector<PeerId> peers;
  for (const auto& [peer, s] : sessions_) peers.push_back(peer);
  courier_.Send(peers, net::ShutdownMsg{});
  for (PeerId p : peers) courier_.Disconnect(p, NetError::kServerShutdown);
}

void RoomService::OnPacket(PeerId peer, std::span<const uint8_t> packet, double now) {
  auto it = sessions_.find(peer);
  if (it == sessions_.end()) return;
  Session& s = it->second;
  stats_.packetsIn.fetch_add(1, std::memory_order_relaxed);
  stats_.bytesIn.fetch_add(packet.size(), std::memory_order_relaxed);

  // Read straight from the raw bytes so that an error reply can name the opcode even if the packet
  // is never decoded; 0 stands for an empty packet.
  uint8_t opcode = packet.empty() ? 0 : packet[0];
  // Both budgets must allow the packet, and the byte budget is asked only if the packet budget
  // agreed. Checking before decoding keeps a dropped packet cheap.
  if (!s.packets.Take(1, now) || !s.bytes.Take(static_cast<double>(packet.size()), now)) {
    stats_.rateLimited.fetch_add(1, std::memory_order_relaxed);
    // One report per run of dropped packets. The flag is cleared by the next packet within the
    // budgets, so drop, drop, accept, drop gives two reports.
    if (!s.rateLimitReported) {
      s.rateLimitReported = true;
      courier_.Reject(s, now, NetError::kRateLimited, opcode, 0, "packets dropped until the rate falls");
    }
    return;
  }
  s.rateLimitReported = false;

  // decoded_ is reused for each packet and the handlers read it by reference, so OnPacket must not
  // be entered again while a handler runs. A packet that fails to decode is reported and dropped;
  // the session goes on.
  if (NetError e = net::Decode(packet, decoded_); e != NetError::kNone) {
    courier_.Reject(s, now, e, opcode, 0, std::to_string(packet.size()) + "-byte packet did not decode");
    return;
  }
  Dispatch(s, decoded_, now);
}

void RoomService::Dispatch(Session& s, const net::ClientMessage& m, double now) {
  uint8_t op = net::OpcodeOf(m);
  // Hello is taken out before the greeting check, as it is the one message allowed without it. Its
  // empty lambda below exists only because std::visit needs a handler for each alternative.
  if (const auto* hello = std::get_if<net::HelloMsg>(&m)) return Hello(s, *hello, now);
  if (!s.greeted) return courier_.Reject(s, now, NetError::kNotConnected, op, 0, "hello first");
  // Looked up once for the whole message. LeaveRoom may destroy the room, so nothing may use this
  // pointer after a handler has run.
  Room* room = RoomOf(s);
  // Tests and reports in one step: when it returns false the peer has already been sent its error,
  // and the caller just stops.
  auto needRoom = [&]() {
    if (!room) courier_.Reject(s, now, NetError::kNotInRoom, op, 0, "");
    return room != nullptr;
  };
  auto needNoRoom = [&]() {
    if (room) courier_.Reject(s, now, NetError::kAlreadyInRoom, op, 0, "");
    return room == nullptr;
  };
  std::visit(Overloaded{
                 [&](const net::HelloMsg&) {},
                 [&](const net::JoinLobbyMsg&) {
                   if (!needNoRoom()) return;
                   // Creating or joining a room does not depend on this flag; EnterRoom clears it.
                   s.inLobby = true;
                   courier_.Send(s.peer, net::JoinedLobbyMsg{});
                 },
                 [&](const net::JoinRandomRoomMsg&) {
                   if (needNoRoom()) JoinRandomRoom(s, now);
                 },
                 [&](const net::CreateRoomMsg& c) {
                   if (needNoRoom()) CreateRoom(s, c, now);
                 },
                 [&](const net::LeaveRoomMsg&) {
                   if (needRoom()) LeaveRoom(s, true);
                 },
                 [&](const net::SetRoomOpenMsg& o) {
                   if (needRoom()) SetRoomOpen(s, *room, o.isOpen);
                 },
                 [&](const net::SetNicknameMsg& n) { SetNickname(s, n.nickname); },
                 [&](const net::InstantiateMsg& i) {
                   if (needRoom()) views_.Instantiate(s, *room, i, now);
                 },
                 [&](const net::DestroyMsg& d) {
                   if (needRoom()) views_.Destroy(s, *room, d, now);
                 },
                 [&](const net::RequestOwnershipMsg& r) {
                   if (needRoom()) views_.RequestOwnership(s, *room, r, now);
                 },
                 [&](const net::CallMsg& c) {
                   if (needRoom()) views_.Call(s, *room, c, now);
                 },
                 [&](const net::StreamMsg& st) {
                   // States from a room already left are stale, not wrong: drop them quietly.
                   if (room) views_.Stream(s, *room, st, now);
                 },
             },
             m);
}

void RoomService::Hello(Session& s, const net::HelloMsg& m, double now) {
  uint8_t op = net::kOpcodeOf<net::HelloMsg>;
  if (s.greeted) return courier_.Reject(s, now, NetError::kAlreadyConnected, op, 0, "hello was already said");
  // A refusal leaves the session ungreeted and in the map until OnDisconnect or the hello timeout
  // in Tick removes it.
  auto refuse = [&](NetError cause, std::string detail) {
    log_.Log(LogLevel::kInfo, "refused peer " + std::to_string(s.peer) + ": " + detail);
    courier_.Send(s.peer, net::RefusedMsg{cause, detail});
    courier_.Disconnect(s.peer, cause);
  };
  if (m.protocol != net::kProtocolVersion) {
    return refuse(NetError::kUnsupportedProtocol, "protocol " + std::to_string(m.protocol) + ", this service speaks " +
                                                      std::to_string(net::kProtocolVersion));
  }
  if (m.appId.empty()) return refuse(NetError::kBadHello, "no application id");
  const net::Contract* contract = ContractFor(m.gameVersion);
  if (!contract) return refuse(NetError::kUnsupportedVersion, "no game version \"" + m.gameVersion + "\" here");

  // The session is filled in only after the last check has passed, so a refused hello changes
  // nothing in it.
  s.greeted = true;
  s.appId = m.appId;
  s.gameVersion = m.gameVersion;
  s.contract = contract;
  s.nickname = m.nickname;
  // Only accepted hellos use up a number, so user serials run 1, 2, 3 without gaps.
  s.userId = MakeUserId(userSalt_, nextUser_++);
  courier_.Send(s.peer, net::WelcomeMsg{s.userId});
  log_.Log(LogLevel::kInfo, "peer " + std::to_string(s.peer) + " is " + Describe(s) + " (app " + s.appId +
                                ", version " + s.gameVersion + ")");
}

void RoomService::CreateRoom(Session& s, const net::CreateRoomMsg& m, double now) {
  auto fail = [&](NetError cause, std::string why) {
    courier_.Send(s.peer, net::JoinFailedMsg{false, cause});
    log_.Log(LogLevel::kInfo, "create room refused to " + Describe(s) + ": " + why);
    (void)now;
  };
  // Every room of a game has the game's settings: a one-place room, or one that hides its
  // members' user ids, only ever serves to keep players out.
  if (m.maxPlayers != s.contract->maxPlayers() || m.publishUserIds != s.contract->publishUserIds()) {
    return fail(NetError::kBadRoomOptions,
                "capacity " + std::to_string(m.maxPlayers) + (m.publishUserIds ? "" : " with private user ids") +
                    "; rooms of this game hold " + std::to_string(s.contract->maxPlayers()) +
                    (s.contract->publishUserIds() ? " and publish user ids" : " and keep user ids private"));
  }
  if (rooms_.size() >= config_.maxRooms) return fail(NetError::kTooManyRooms, "the service holds its maximum of rooms");
  std::string name = m.name;
  if (name.empty()) {
    do name = "room-" + std::to_string(nextRoomSerial_) + "-" + std::to_string(userSalt_ % 100000);
    while (roomNames_.count(name));
  } else if (roomNames_.count(name)) {
    // Names are unique across the whole service, whatever the application or game version of the
    // room that holds them.
    return fail(NetError::kNameTaken, "name \"" + name + "\" is taken");
  }
  uint32_t serial = nextRoomSerial_++;
  auto room = std::make_unique<Room>(serial, name, s.appId, *s.contract, config_.quotas, m.isOpen);
  // Taken before the pointer is moved into the map. The room itself stays where it is on the heap,
  // so the reference remains valid.
  Room& r = *room;
  rooms_.emplace(serial, std::move(room));
  roomNames_.insert(name);
  stats_.rooms.store(static_cast<uint32_t>(rooms_.size()), std::memory_order_relaxed);
  log_.Log(LogLevel::kInfo, Describe(s) + " created room #" + std::to_string(serial) + " \"" + name + "\"");
  // The creator enters the way a joining player does and gets the same JoinedRoomMsg. As the first
  // member it becomes the master client.
  EnterRoom(s, r);
}

// The search is not random: the map is ordered by serial, so the oldest suitable room is filled
// first. A room suits only with the same application id and the very same contract object.
void RoomService::JoinRandomRoom(Session& s, double /*now*/) {
  for (auto& [serial, room] : rooms_) {
    // Past a room that cannot take anyone, the search goes on: one stuck room must not stop
    // every random join of the service.
    if (room->appId() == s.appId && &room->contract() == s.contract && room->isOpen() && room->CanAdmit()) {
      return EnterRoom(s, *room);
    }
  }
  courier_.Send(s.peer, net::JoinFailedMsg{true, NetError::kNoMatchingRoom});
}

void RoomService::EnterRoom(Session& s, Room& room) {
  // When no actor number is given, the session has not been touched yet and the peer stays outside
  // any room.
  int32_t actor = room.AddMember(s.peer, s.userId, s.nickname);
  if (actor == 0) {
    courier_.Send(s.peer, net::JoinFailedMsg{true, NetError::kRoomFull});
    return;
  }
  // Serial and actor are the session's whole link to the room, so they are set together here and
  // cleared together in LeaveRoom.
  s.roomSerial = room.serial();
  s.actor = actor;
  s.inLobby = false;

  // In a game that keeps user ids private, the third player to enter sees its own id, but empty
  // ids for actors 1 and 2.
  auto info = [&](const Member& m, bool forSelf) {
    return net::PlayerInfo{m.actor, room.publishUserIds() || forSelf ? m.userId : std::string(), m.nickname};
  };
  net::JoinedRoomMsg joined{room.serial(), room.name(), static_cast<uint8_t>(room.maxPlayers()), room.isOpen(),
                            actor,         room.masterActor(), {}};
  for (const Member& m : room.members()) joined.players.push_back(info(m, m.actor == actor));
  courier_.Send(s.peer, joined);
  // The others get the newcomer as they may see it, hence false: its user id is blank unless the
  // game publishes ids.
  courier_.Send(room.Peers(actor), net::PlayerEnteredMsg{info(*room.FindMember(actor), false)});
  // Comes after JoinedRoomMsg because the objects in it refer to players by actor number.
  SendSnapshot(s, room);
}

void RoomService::SendSnapshot(Session& s, Room& room) {
  // Live objects with their creation data in the order they were made, then scene views that
  // changed, then the buffered calls in the order they were sent.
  for (const LiveView* v : room.ViewsInCreationOrder()) {
    if (v->scene) {
      // Scene views are never announced as created. One that was taken over and has since gone
      // back to the room has owner 0, the state a newcomer assumes anyway, so nothing is sent.
      if (v->owner != 0) courier_.Send(s.peer, net::OwnerChangedMsg{v->viewId, v->owner});
      continue;
    }
    courier_.Send(s.peer, net::ObjectCreatedMsg{v->viewId, v->creator, v->owner, v->path, v->roomObject, v->position,
                                                v->rotation, v->data});
  }
  for (int32_t id : room.destroyedSceneViews()) courier_.Send(s.peer, net::ObjectDestroyedMsg{id});
  // Calls go last because they name views that the messages above create.
  for (const BufferedCall& c : room.buffered()) {
    // The stored packet is already encoded and is sent as it is, to a list of one peer.
    courier_.SendEncoded(std::span<const PeerId>(&s.peer, 1), c.packet, net::Channel::kReliable);
  }
}

void RoomService::LeaveRoom(Session& s, bool tellLeaver) {
  Room* room = RoomOf(s);
  if (!room) return;
  int32_t actor = s.actor;
  // Asked before the removal, after which the next member in join order is already the master.
  bool wasMaster = room->masterActor() == actor;
  // The leaver's own objects go; room objects stay, and whatever it had taken over returns to
  // the room (or to the creator, for another player's object).
  Departure d = room->RemoveMember(actor);
  s.roomSerial = 0;
  s.actor = 0;
  if (tellLeaver) courier_.Send(s.peer, net::LeftRoomMsg{});
  log_.Log(LogLevel::kInfo, Describe(s) + " left room #" + std::to_string(room->serial()) + " as actor " +
                                std::to_string(actor));

  // With nobody left to tell, the lists in the departure are simply dropped. The name has to be
  // released first, since it is read from the room that the next erase destroys.
  if (room->empty()) {
    roomNames_.erase(room->name());
    rooms_.erase(room->serial());
    stats_.rooms.store(static_cast<uint32_t>(rooms_.size()), std::memory_order_relaxed);
    return;
  }
  // Taken after the removal, so the leaver is no longer among the recipients.
  std::vector<PeerId> peers = room->Peers();
  for (int32_t id : d.gone) views_.DestroyView(*room, id, peers);
  for (auto [id, owner] : d.returned) courier_.Send(peers, net::OwnerChangedMsg{id, owner});
  // Mastership passes by join order: if actors 1, 2 and 3 entered in turn and 1 leaves, 2 takes
  // over. If 3 leaves, nothing is announced.
  if (wasMaster) {
    courier_.Send(peers, net::MasterSwitchedMsg{room->masterActor()});
    log_.Log(LogLevel::kInfo, "room #" + std::to_string(room->serial()) + ": actor " +
                                  std::to_string(room->masterActor()) + " is now the master client");
  }
  courier_.Send(peers, net::PlayerLeftMsg{actor});
}

// Setting the current value again sends nothing. A change goes to all members, the one who asked
// included; a closed room is passed over by JoinRandomRoom but keeps its members.
void RoomService::SetRoomOpen(Session& /*s*/, Room& room, bool open) {
  if (room.isOpen() == open) return;
  room.SetOpen(open);
  courier_.Send(room.Peers(), net::RoomOpenChangedMsg{open});
}

// The name is kept twice: the session's copy goes along into later rooms, the member's copy is
// what newcomers to this room are shown. Outside a room only the first changes, and no reply is
// sent.
void RoomService::SetNickname(Session& s, const std::string& nickname) {
  s.nickname = nickname;
  Room* room = RoomOf(s);
  if (!room) return;
  if (Member* m = room->FindMember(s.actor)) m->nickname = nickname;
  courier_.Send(room->Peers(), net::NicknameChangedMsg{s.actor, nickname});
}

}  // namespace wk::rooms
