/*
 * Handles view messages from a session that is already in a room. Each handler runs its checks
 * first and returns through a local reject lambda at the first failure, so a refused instantiate,
 * destroy, takeover or call changes nothing in the room. Only then does it update the Room and
 * relay through the Courier. Stream differs: it judges each state in the packet separately and
 * forwards those that pass as one batch. Views are found through Lookup, which also covers scene
 * views the room keeps no live record for.
 */
#include "view_traffic.h"

#include <cmath>
#include <string>

#include "platform/net/message_codec.h"
#include "platform/net/wire_limits.h"

namespace wk::rooms {
namespace {

using net::NetError;

constexpr uint8_t kInstantiateOp = net::kOpcodeOf<net::InstantiateMsg>;
constexpr uint8_t kDestroyOp = net::kOpcodeOf<net::DestroyMsg>;
constexpr uint8_t kOwnershipOp = net::kOpcodeOf<net::RequestOwnershipMsg>;
constexpr uint8_t kCallOp = net::kOpcodeOf<net::CallMsg>;
constexpr uint8_t kStreamOp = net::kOpcodeOf<net::StreamMsg>;

// Multiples of kViewIdsPerActor belong to no block, as both ends are exclusive. If the constant
// were 1000, actor 2 would own 2001 to 2999, and 2000 and 3000 would be refused.
bool InActorBlock(int32_t actor, int32_t viewId) {
  int64_t first = static_cast<int64_t>(actor) * net::kViewIdsPerActor + 1;
  int64_t last = static_cast<int64_t>(actor + 1) * net::kViewIdsPerActor - 1;
  return viewId >= first && viewId <= last;
}

std::string ViewText(int32_t viewId) { return "view " + std::to_string(viewId); }

}  // namespace

void ViewTraffic::Instantiate(Session& s, Room& room, const net::InstantiateMsg& m, double now) {
  auto reject = [&](NetError e, std::string why) { courier_.Reject(s, now, e, kInstantiateOp, m.viewId, why); };
  const net::Contract& contract = room.contract();
  const net::ResourceForm* form = contract.MatchResource(m.path);
  if (!form) return reject(NetError::kBadResource, "resource path \"" + m.path + "\" is not one of the game's");
  // The flag in the message must agree with the scope in the contract, in both directions: a
  // member cannot pass off a room object as its own, nor the reverse.
  if (m.roomObject != (form->scope == net::ObjectScope::kRoom)) {
    return reject(NetError::kNotAllowed, m.path + (m.roomObject ? " cannot be a room object" : " must be a room object"));
  }
  if (m.roomObject && s.actor != room.masterActor()) {
    return reject(NetError::kNotAllowed, "only the master client creates room objects");
  }
  // Clients pick view ids themselves. Keeping each sender to its own block stops two members from
  // choosing the same id at the same moment.
  if (!InActorBlock(s.actor, m.viewId)) {
    return reject(NetError::kViewIdOutOfRange, ViewText(m.viewId) + " is outside the sender's block");
  }
  if (room.HasView(m.viewId)) return reject(NetError::kViewIdTaken, ViewText(m.viewId) + " is in use");
  // A NaN or infinity let through here would be stored in the room and relayed to the other
  // members.
  if (!m.position.IsFinite() || !std::isfinite(m.rotation.x) || !std::isfinite(m.rotation.y) ||
      !std::isfinite(m.rotation.z) || !std::isfinite(m.rotation.w)) {
    return reject(NetError::kNonFinite, "position or rotation is not finite");
  }
  std::string why;
  if (NetError e = contract.CheckCreationData(*form, m.data, s.userId, &why); e != NetError::kNone) {
    return reject(e, why);
  }
  // Room objects count against one limit for the room, others against a limit per member and kind.
  // This is the last check, and the room is still unchanged here.
  if (m.roomObject ? room.RoomObjectsFull() : room.MemberObjectsFull(s.actor, form->kind)) {
    return reject(NetError::kRoomLimit,
                  m.roomObject ? "the room holds its maximum of room objects"
                               : "the sender holds its maximum of " + contract.kind(form->kind).name + " objects");
  }

  LiveView v;
  v.viewId = m.viewId;
  v.kind = form->kind;
  v.creator = s.actor;
  // Owner 0 stands for no particular member. The creator is recorded separately and is the sender
  // in both cases.
  v.owner = m.roomObject ? 0 : s.actor;
  v.roomObject = m.roomObject;
  v.path = m.path;
  v.position = m.position;
  v.rotation = m.rotation;
  v.data = m.data;
  // The local view is moved into the room and must not be read afterwards, so the message below is
  // built from the stored copy.
  const LiveView& added = room.AddObject(std::move(v));
  net::ObjectCreatedMsg out{added.viewId, added.creator, added.owner,    added.path,
                            added.roomObject, added.position, added.rotation, added.data};
  courier_.Send(room.Peers(s.actor), out);
}

void ViewTraffic::Destroy(Session& s, Room& room, const net::DestroyMsg& m, double now) {
  auto reject = [&](NetError e, std::string why) { courier_.Reject(s, now, e, kDestroyOp, m.viewId, why); };
  const LiveView* v = Lookup(room, m.viewId);
  if (!v) return reject(NetError::kUnknownView, ViewText(m.viewId));
  // Uses the effective owner rather than the owner field, because a room object is stored with
  // owner 0, which would match no sender.
  if (room.EffectiveOwner(*v) != s.actor) {
    return reject(NetError::kNotAllowed, "only the owner destroys " + ViewText(m.viewId));
  }
  // Instantiated objects are simply removed. Scene views need the extra bookkeeping below.
  if (!v->scene) return DestroyView(room, m.viewId, room.Peers(s.actor));
  // A scene view destroyed stays so for the room's lifetime: each member may destroy only so many.
  bool held = room.FindView(m.viewId) != nullptr;
  // The sender's own scene view limit matters only when the room has no live record of this view
  // yet. Destroying one that is already recorded is not held up by it.
  if (room.DestroyedSceneViewsFull() || (!held && room.SceneViewsFull(s.actor))) {
    return reject(NetError::kRoomLimit, "no more scene views may be destroyed");
  }
  room.DestroySceneView(m.viewId, s.actor);
  courier_.Send(room.Peers(s.actor), net::ObjectDestroyedMsg{m.viewId});
}

// The id comes by value, so it stays usable after the removal has ended the life of the view it
// names. The caller picks the recipients; Destroy passes everyone but the sender.
void ViewTraffic::DestroyView(Room& room, int32_t viewId, std::span<const PeerId> peers) {
  room.RemoveObject(viewId);
  courier_.Send(peers, net::ObjectDestroyedMsg{viewId});
}

// The live record is tried first, so a scene view that has been taken over is seen with its
// current owner. Null means the id is unknown to the room.
const LiveView* ViewTraffic::Lookup(Room& room, int32_t viewId) {
  if (const LiveView* v = room.FindView(viewId)) return v;
  return room.UntouchedSceneView(viewId);
}

void ViewTraffic::RequestOwnership(Session& s, Room& room, const net::RequestOwnershipMsg& m, double now) {
  auto reject = [&](NetError e, std::string why) { courier_.Reject(s, now, e, kOwnershipOp, m.viewId, why); };
  const LiveView* v = Lookup(room, m.viewId);
  if (!v) return reject(NetError::kUnknownView, ViewText(m.viewId));
  if (!room.contract().kind(v->kind).transferable) {
    return reject(NetError::kNotAllowed,
                  ViewText(m.viewId) + " of kind " + room.contract().kind(v->kind).name + " does not change owner");
  }
  // Compares the recorded owner, not the effective one. A member that merely acts as owner, say of
  // a room object with owner 0, still gets a real transfer, while a repeated request by the
  // recorded owner is ignored without a reply.
  if (v->owner == s.actor) return;
  // Requests are granted in the order they arrive; a later one simply takes over again.
  if (v->scene) {
    if (room.SceneViewsFull(s.actor)) {
      return reject(NetError::kRoomLimit, "the sender holds its maximum of scene views");
    }
    room.TakeSceneView(m.viewId, s.actor);
  } else {
    // FindView cannot return null here as long as untouched scene views carry the scene flag: a
    // view without it can only have come from the live records.
    room.SetObjectOwner(*room.FindView(m.viewId), s.actor);
  }
  // Sent to the requester too, since this message is how it learns that the takeover was granted.
  courier_.Send(room.Peers(), net::OwnerChangedMsg{m.viewId, s.actor});
}

void ViewTraffic::Call(Session& s, Room& room, const net::CallMsg& m, double now) {
  auto reject = [&](NetError e, std::string why) { courier_.Reject(s, now, e, kCallOp, m.viewId, why); };
  const LiveView* v = Lookup(room, m.viewId);
  if (!v) return reject(NetError::kUnknownView, "call " + m.name + " on unknown " + ViewText(m.viewId));
  const net::Contract& contract = room.contract();
  const net::CallEntry* entry = contract.FindCall(v->kind, m.name);
  if (!entry) return reject(NetError::kUnknownCall, m.name + " is not a call of " + contract.kind(v->kind).name);
  // The delivery is fixed per call by the contract. The sender still states it, and a mismatch is
  // refused rather than corrected.
  if (m.delivery != entry->delivery) {
    return reject(NetError::kWrongDelivery, m.name + " is sent to " + std::string(net::DeliveryName(entry->delivery)));
  }
  switch (entry->sender) {
    case net::SenderRule::kViewOwner:
      if (room.EffectiveOwner(*v) != s.actor) return reject(NetError::kNotAllowed, m.name + ": sender is not the owner");
      break;
    case net::SenderRule::kMasterClient:
      if (room.masterActor() != s.actor) return reject(NetError::kNotAllowed, m.name + ": sender is not the master");
      break;
    case net::SenderRule::kAnyMember: break;
  }
  std::string why;
  if (NetError e = contract.CheckArgs(*entry, m.args, &why); e != NetError::kNone) return reject(e, why);
  // Stays null except for kOnePlayer, the one case below that dereferences it.
  const Member* target = nullptr;
  if (m.delivery == net::Delivery::kOnePlayer) {
    target = room.FindMember(m.targetActor);
    if (!target) return reject(NetError::kUnknownTarget, m.name + ": actor " + std::to_string(m.targetActor) + " is not here");
  }

  // Encoded once, so the live recipients and the room's buffer get identical bytes.
  auto packet = courier_.Encode(net::CallReceivedMsg{m.viewId, s.actor, m.name, m.delivery, m.args});
  // The short circuit buffers only calls with this delivery. Buffering comes before sending, so a
  // call refused for lack of space reaches nobody.
  if (m.delivery == net::Delivery::kAllViaServerBuffered &&
      !room.BufferCall(s.actor, m.viewId, m.name, net::Bytes(packet.begin(), packet.end()))) {
    return reject(NetError::kRoomLimit, "the sender holds its maximum of buffered calls");
  }
  // The sender gets a copy back only for the two ViaServer deliveries. kAll and kOthers go out
  // alike, to everyone else, so under kAll the sender has to run its own copy.
  switch (m.delivery) {
    case net::Delivery::kAll:
    case net::Delivery::kOthers: courier_.SendEncoded(room.Peers(s.actor), packet, net::Channel::kReliable); break;
    case net::Delivery::kAllViaServerBuffered:
    case net::Delivery::kAllViaServer: courier_.SendEncoded(room.Peers(), packet, net::Channel::kReliable); break;
    case net::Delivery::kOnePlayer:
      // A span of one that points straight into the member record, so it holds only while that
      // member stays in the room.
      courier_.SendEncoded(std::span<const PeerId>(&target->peer, 1), packet, net::Channel::kReliable);
      break;
  }
  // Counts one per call, however many recipients it had. Relaxed order is enough for a counter
  // that guards no other data.
  courier_.stats().callsRelayed.fetch_add(1, std::memory_order_relaxed);
}

void ViewTraffic::Stream(Session& s, Room& room, const net::StreamMsg& m, double now) {
  // The batch is a member, so everything in it must be set anew for each packet. Clearing the
  // vector keeps its capacity, which spares an allocation per packet.
  batch_.roomSerial = room.serial();
  batch_.senderActor = s.actor;
  batch_.states.clear();
  bool reported = false;
  auto reject = [&](NetError e, int32_t viewId, std::string why) {
    if (reported) return;  // one reply per packet is enough to tell the sender
    reported = true;
    courier_.Reject(s, now, e, kStreamOp, viewId, why);
  };
  // A bad state is skipped and the rest of the packet still goes through. With three states of
  // which the second is for an unknown view, two are relayed and one rejection is sent.
  for (const net::ViewState& state : m.states) {
    // An untouched scene view keeps no state, so no sequence either (views that stream are
    // instantiated ones in every game so far).
    LiveView* v = room.FindView(state.viewId);
    const LiveView* view = v ? v : room.UntouchedSceneView(state.viewId);
    if (!view) {
      reject(NetError::kUnknownView, state.viewId, "state for unknown " + ViewText(state.viewId));
      continue;
    }
    if (room.EffectiveOwner(*view) != s.actor) {
      reject(NetError::kNotAllowed, state.viewId, "state for " + ViewText(state.viewId) + " from a non-owner");
      continue;
    }
    std::string why;
    if (NetError e = room.contract().CheckState(view->kind, state, &why); e != NetError::kNone) {
      reject(e, state.viewId, why);
      continue;
    }
    // The signed difference decides the order: after 10 from the same sender, 11 passes while 10
    // and 9 are dropped without a rejection. A new sender, as after an ownership change, is
    // accepted whatever its number, because it counts on its own.
    if (v) {
      // A late packet never overwrites a newer one.
      if (v->hasSeq && v->streamSender == s.actor && static_cast<int32_t>(state.seq - v->lastSeq) <= 0) continue;
      // Recorded only after the checks above, so a refused state cannot push the sequence ahead
      // and block good ones.
      v->hasSeq = true;
      v->lastSeq = state.seq;
      v->streamSender = s.actor;
    }
    batch_.states.push_back(state);
  }
  // Everything was refused or stale, so no empty batch goes out.
  if (batch_.states.empty()) return;
  courier_.Send(room.Peers(s.actor), batch_, net::Channel::kStream);
  // Counts states, not packets or recipients.
  courier_.stats().statesRelayed.fetch_add(batch_.states.size(), std::memory_order_relaxed);
}

}  // namespace wk::rooms
