/*
 * Keeps one room's members, live views, destroyed scene views and buffered calls, with counters on
 * each member that must move in step with them. AddObject and TakeSceneView charge those counters
 * without refusing, so a caller asks MemberObjectsFull or SceneViewsFull first, while AddMember
 * and BufferCall check for themselves. Actor 0 stands for nobody. A scene view has no entry until
 * it is taken, so whether it is live depends on both views_ and destroyedScene_.
 */
#include "room.h"

#include <algorithm>

#include "platform/net/wire_limits.h"

namespace wk::rooms {

// The actor limit is clamped to at least 1, which also keeps the modulo in FreeActor and AddMember
// from dividing by zero.
Room::Room(uint32_t serial, std::string name, std::string appId, const net::Contract& contract,
           const RoomQuotas& quotas, bool isOpen)
    : serial_(serial),
      name_(std::move(name)),
      appId_(std::move(appId)),
      contract_(&contract),
      quotas_(quotas),
      maxActor_(std::clamp<int32_t>(quotas.maxActorNumber, 1, net::kMaxActorNumber)),
      isOpen_(isOpen) {}

const Member* Room::FindMember(int32_t actor) const {
  for (const Member& m : members_) {
    if (m.actor == actor) return &m;
  }
  return nullptr;
}

Member* Room::FindMember(int32_t actor) {
  return const_cast<Member*>(static_cast<const Room*>(this)->FindMember(actor));
}

// Picks a number without reserving it; AddMember advances the counters. Returns 0 when every
// number is in use.
int32_t Room::FreeActor() const {
  if (nextActor_ <= maxActor_) return nextActor_;
  // Numbers ran out: reuse one that no member has and no live object's view id carries, so the
  // newcomer's own block of view ids is empty.
  std::vector<int32_t> used;
  used.reserve(members_.size() + views_.size());
  for (const Member& m : members_) used.push_back(m.actor);
  for (const auto& [id, v] : views_) {
    // Dividing a view id by the block size gives the actor whose block it lies in. Room objects
    // count too, since they can outlive their creator's membership.
    if (id > net::kMaxSceneViewId) used.push_back(id / net::kViewIdsPerActor);
  }
  std::sort(used.begin(), used.end());
  for (int64_t i = 0; i < maxActor_; ++i) {
    // Tries each number once, starting at recycleFrom_ and wrapping: with a limit of 4 and a start
    // of 3 the order is 3, 4, 1, 2.
    auto actor = static_cast<int32_t>((recycleFrom_ - 1 + i) % maxActor_ + 1);
    if (!std::binary_search(used.begin(), used.end(), actor)) return actor;
  }
  return 0;
}

int32_t Room::AddMember(PeerId peer, std::string userId, std::string nickname) {
  if (isFull()) return 0;
  int32_t actor = FreeActor();
  if (actor == 0) return 0;
  if (nextActor_ <= maxActor_) {
    ++nextActor_;
  } else {
    // The next search starts just past this number, so a freshly used one is tried last; after 4
    // of 4 it starts at 1.
    recycleFrom_ = actor % maxActor_ + 1;
  }
  Member m;
  m.actor = actor;
  m.peer = peer;
  m.userId = std::move(userId);
  m.nickname = std::move(nickname);
  m.objectsByKind.assign(contract_->kindCount(), 0);
  members_.push_back(std::move(m));
  return actor;
}

// The member goes first, so the creator lookups below find only those who remain. Objects the
// member created are listed in gone, even if someone else owns them now, but stay in views_.
Departure Room::RemoveMember(int32_t actor) {
  Departure d;
  std::erase_if(members_, [&](const Member& m) { return m.actor == actor; });
  std::vector<int32_t> released;
  for (auto& [id, v] : views_) {
    if (v.creator == actor && !v.roomObject && !v.scene) {
      d.gone.push_back(id);
    } else if (v.owner == actor) {
      // A scene view back with the room is as if never taken: it keeps no state.
      if (v.scene) {
        // Collected now and erased after the loop, because erasing here would invalidate the
        // iteration.
        released.push_back(id);
        d.returned.emplace_back(id, 0);
      } else {
        // An object borrowed from another member goes back to its creator if that member is still
        // here; otherwise, and for room objects, the owner becomes 0.
        SetObjectOwner(v, !v.roomObject && FindMember(v.creator) ? v.creator : 0);
        d.returned.emplace_back(id, v.owner);
      }
    }
  }
  for (int32_t id : released) views_.erase(id);
  DropBuffered([&](const BufferedCall& c) { return c.sender == actor; });
  std::sort(d.gone.begin(), d.gone.end());
  std::sort(d.returned.begin(), d.returned.end());
  return d;
}

std::vector<PeerId> Room::Peers(int32_t exceptActor) const {
  std::vector<PeerId> peers;
  peers.reserve(members_.size());
  for (const Member& m : members_) {
    if (m.actor != exceptActor) peers.push_back(m.peer);
  }
  return peers;
}

LiveView* Room::FindView(int32_t viewId) {
  auto it = views_.find(viewId);
  return it == views_.end() ? nullptr : &it->second;
}

// The result points to a scratch view that the next successful call overwrites, and it is not
// entered in views_. Null means the id is out of range, already taken or destroyed, or the
// contract has no scene views.
const LiveView* Room::UntouchedSceneView(int32_t viewId) {
  auto kind = contract_->sceneViewKind();
  if (!kind || viewId < 1 || viewId > net::kMaxSceneViewId || views_.count(viewId) || destroyedScene_.count(viewId)) {
    return nullptr;
  }
  untouched_ = LiveView{};
  untouched_.viewId = viewId;
  untouched_.kind = *kind;
  untouched_.scene = true;
  return &untouched_;
}

bool Room::IsLive(int32_t viewId) const {
  if (views_.count(viewId)) return true;
  return contract_->sceneViewKind() && viewId >= 1 && viewId <= net::kMaxSceneViewId && !destroyedScene_.count(viewId);
}

// An unknown actor counts as full, so the request is refused. A per-kind maximum of 0 means no
// limit for that kind.
bool Room::MemberObjectsFull(int32_t actor, int kind) const {
  const Member* m = FindMember(actor);
  if (!m) return true;
  size_t perKind = contract_->kind(kind).maxPerMember;
  return m->objects >= quotas_.objectsPerMember ||
         (perKind > 0 && m->objectsByKind[static_cast<size_t>(kind)] >= perKind);
}

bool Room::SceneViewsFull(int32_t actor) const {
  const Member* m = FindMember(actor);
  return !m || m->sceneViews >= quotas_.sceneViewsPerMember;
}

// The charge falls on the creator and stays there when ownership changes, which is why
// RemoveObject credits the creator as well.
const LiveView& Room::AddObject(LiveView view) {
  view.createdOrder = nextOrder_++;
  if (view.roomObject) {
    ++roomObjects_;
  } else if (Member* m = FindMember(view.creator)) {
    ++m->objects;
    ++m->objectsByKind[static_cast<size_t>(view.kind)];
  }
  int32_t id = view.viewId;
  return views_.insert_or_assign(id, std::move(view)).first->second;
}

void Room::RemoveObject(int32_t viewId) {
  auto it = views_.find(viewId);
  if (it == views_.end() || it->second.scene) return;
  const LiveView& v = it->second;
  if (v.roomObject) {
    --roomObjects_;
  } else if (Member* m = FindMember(v.creator)) {
    --m->objects;
    --m->objectsByKind[static_cast<size_t>(v.kind)];
  }
  // The reference v points into this entry, so the counters are settled before it is erased.
  views_.erase(it);
  DropBuffered([&](const BufferedCall& c) { return c.viewId == viewId; });
}

// An owner of 0 or a departed actor matches no member and is skipped.
void Room::ChargeScene(int32_t actor, int delta) {
  if (Member* m = FindMember(actor)) m->sceneViews = static_cast<size_t>(static_cast<long>(m->sceneViews) + delta);
}

void Room::TakeSceneView(int32_t viewId, int32_t actor) {
  auto it = views_.find(viewId);
  if (it == views_.end()) {
    LiveView v;
    v.viewId = viewId;
    // Dereferenced without a check, so the contract must have a scene view kind by the time this
    // is called.
    v.kind = *contract_->sceneViewKind();
    v.scene = true;
    v.createdOrder = nextOrder_++;
    it = views_.emplace(viewId, std::move(v)).first;
  } else {
    // The charge moves with the view: if actor 2 takes it from 3, then 3 loses one and 2 gains
    // one. Retaking one's own view nets to zero.
    ChargeScene(it->second.owner, -1);
  }
  it->second.owner = actor;
  it->second.hasSeq = false;
  ChargeScene(actor, +1);
}

void Room::DestroySceneView(int32_t viewId, int32_t byActor) {
  // A view the destroyer held is already charged to it; one it never took is charged now.
  if (views_.erase(viewId) == 0) ChargeScene(byActor, +1);
  // Remembering the id keeps the view from counting as untouched and live again now that its entry
  // is gone.
  destroyedScene_.insert(viewId);
  DropBuffered([&](const BufferedCall& c) { return c.viewId == viewId; });
}

void Room::SetObjectOwner(LiveView& view, int32_t owner) {
  view.owner = owner;
  // Sequence state kept under the previous owner must not be applied to the new one.
  view.hasSeq = false;
}

// The pointers refer to entries in views_, so use the list before removing any of them.
std::vector<const LiveView*> Room::ViewsInCreationOrder() const {
  std::vector<const LiveView*> out;
  out.reserve(views_.size());
  for (const auto& [id, v] : views_) out.push_back(&v);
  std::sort(out.begin(), out.end(), [](const LiveView* a, const LiveView* b) { return a->createdOrder < b->createdOrder; });
  return out;
}

// Keeps one call per view and name, whoever sent it; a newer one replaces it and moves to the
// back.
bool Room::BufferCall(int32_t sender, int32_t viewId, std::string name, net::Bytes packet) {
  Member* m = FindMember(sender);
  if (!m) return false;
  auto same = std::find_if(buffered_.begin(), buffered_.end(),
                           [&](const BufferedCall& c) { return c.viewId == viewId && c.name == name; });
  bool replacesOwn = same != buffered_.end() && same->sender == sender;
  // A sender at its quota may still replace its own call, since its count does not grow, but
  // replacing someone else's would add one and is refused.
  if (!replacesOwn && m->bufferedCalls >= quotas_.bufferedCallsPerMember) return false;
  if (same != buffered_.end()) {
    if (Member* earlier = FindMember(same->sender)) --earlier->bufferedCalls;
    buffered_.erase(same);
  }
  buffered_.push_back({sender, viewId, std::move(name), std::move(packet)});
  ++m->bufferedCalls;
  return true;
}

void Room::DropBuffered(const std::function<bool(const BufferedCall&)>& drop) {
  std::erase_if(buffered_, [&](const BufferedCall& c) {
    if (!drop(c)) return false;
    // The count is settled as each call is erased. During RemoveMember the sender is already gone
    // and there is nothing to credit.
    if (Member* m = FindMember(c.sender)) --m->bufferedCalls;
    return true;
  });
}

}  // namespace wk::rooms
