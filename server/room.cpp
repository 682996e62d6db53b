#include "room.h"

#include <algorithm>

#include "platform/net/wire_limits.h"

namespace wk::rooms {

Room::Room(uint32_t serial, std::string name, std::string appId, const net::Contract& contract, int maxPlayers,
           bool isOpen, bool publishUserIds)
    : serial_(serial),
      name_(std::move(name)),
      appId_(std::move(appId)),
      contract_(&contract),
      maxPlayers_(maxPlayers),
      isOpen_(isOpen),
      publishUserIds_(publishUserIds) {}

const Member* Room::FindMember(int32_t actor) const {
  for (const Member& m : members_) {
    if (m.actor == actor) return &m;
  }
  return nullptr;
}

Member* Room::FindMember(int32_t actor) {
  return const_cast<Member*>(static_cast<const Room*>(this)->FindMember(actor));
}

int32_t Room::AddMember(PeerId peer, std::string userId, std::string nickname) {
  if (nextActor_ > net::kMaxActorNumber) return 0;
  int32_t actor = nextActor_++;
  members_.push_back({actor, peer, std::move(userId), std::move(nickname)});
  return actor;
}

void Room::RemoveMember(int32_t actor) {
  std::erase_if(members_, [&](const Member& m) { return m.actor == actor; });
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
  if (auto it = views_.find(viewId); it != views_.end()) return &it->second;
  auto sceneKind = contract_->sceneViewKind();
  if (!sceneKind || viewId < 1 || viewId > net::kMaxSceneViewId || destroyedScene_.count(viewId)) return nullptr;
  LiveView scene;
  scene.viewId = viewId;
  scene.kind = *sceneKind;
  scene.scene = true;
  return &AddView(std::move(scene));
}

LiveView& Room::AddView(LiveView view) {
  view.createdOrder = nextOrder_++;
  if (!view.scene) ++instantiated_;
  int32_t id = view.viewId;
  return views_.insert_or_assign(id, std::move(view)).first->second;
}

void Room::RemoveView(int32_t viewId) {
  auto it = views_.find(viewId);
  if (it == views_.end()) return;
  if (it->second.scene) {
    destroyedScene_.insert(viewId);
  } else {
    --instantiated_;
  }
  views_.erase(it);
}

std::vector<const LiveView*> Room::ViewsInCreationOrder() const {
  std::vector<const LiveView*> out;
  out.reserve(views_.size());
  for (const auto& [id, v] : views_) out.push_back(&v);
  std::sort(out.begin(), out.end(), [](const LiveView* a, const LiveView* b) { return a->createdOrder < b->createdOrder; });
  return out;
}

void Room::DropBufferedFrom(int32_t sender) {
  std::erase_if(buffered_, [&](const BufferedCall& c) { return c.sender == sender; });
}

void Room::DropBufferedOn(int32_t viewId) {
  std::erase_if(buffered_, [&](const BufferedCall& c) { return c.viewId == viewId; });
}

}  // namespace wk::rooms
