#pragma once
// One room's state: members in join order, live networked views, the buffered calls, and what each
// member holds of them for its quotas. Pure data and bookkeeping; the service decides who is told
// what.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/byte_writer.h"
#include "platform/net/contract.h"
#include "server_config.h"
#include "session.h"

namespace wk::rooms {

struct Member {
  int32_t actor = 0;
  PeerId peer = 0;
  std::string userId;
  std::string nickname;
  // The member's share of the room's state.
  size_t objects = 0;                 // live objects it created that are not room objects
  std::vector<size_t> objectsByKind;  // the same, per view kind
  size_t bufferedCalls = 0;
  size_t sceneViews = 0;  // scene views it holds or has destroyed
};

struct LiveView {
  int32_t viewId = 0;
  int kind = 0;
  int32_t creator = 0;  // 0 for scene views
  int32_t owner = 0;    // 0: the room (its master acts for it)
  bool roomObject = false;
  bool scene = false;
  std::string path;
  Vector3 position;
  Quaternion rotation;
  net::NetValues data;
  uint64_t createdOrder = 0;
  // Newest stream sequence accepted from `streamSender`.
  bool hasSeq = false;
  uint32_t lastSeq = 0;
  int32_t streamSender = 0;
};

struct BufferedCall {
  int32_t sender = 0;
  int32_t viewId = 0;
  std::string name;
  net::Bytes packet;  // the encoded call as every member received it
};

// What a member leaving changed: its own objects, to be destroyed, and the views it held that
// went back to their creator or the room (view id, new owner; 0 for the room).
struct Departure {
  std::vector<int32_t> gone;
  std::vector<std::pair<int32_t, int32_t>> returned;
};

class Room {
 public:
  Room(uint32_t serial, std::string name, std::string appId, const net::Contract& contract, const RoomQuotas& quotas,
       bool isOpen);

  uint32_t serial() const { return serial_; }
  const std::string& name() const { return name_; }
  const std::string& appId() const { return appId_; }
  const net::Contract& contract() const { return *contract_; }
  const RoomQuotas& quotas() const { return quotas_; }
  int maxPlayers() const { return contract_->maxPlayers(); }
  bool isOpen() const { return isOpen_; }
  void SetOpen(bool open) { isOpen_ = open; }
  bool publishUserIds() const { return contract_->publishUserIds(); }
  bool isFull() const { return static_cast<int>(members_.size()) >= maxPlayers(); }
  bool empty() const { return members_.empty(); }
  // A newcomer can enter: there is a place and an actor number for it.
  bool CanAdmit() const { return !isFull() && FreeActor() != 0; }

  // Members in the order they entered; the first is the master client.
  const std::vector<Member>& members() const { return members_; }
  int32_t masterActor() const { return members_.empty() ? 0 : members_.front().actor; }
  const Member* FindMember(int32_t actor) const;
  Member* FindMember(int32_t actor);
  // Returns the new actor number, or 0 when the room cannot admit anyone.
  int32_t AddMember(PeerId peer, std::string userId, std::string nickname);
  // Removes the member, hands the views it held back and drops its buffered calls; its own
  // objects are listed for the caller to destroy.
  Departure RemoveMember(int32_t actor);
  std::vector<PeerId> Peers(int32_t exceptActor = 0) const;

  // ---- views ----
  // An instantiated view, or a scene view that was taken over; nullptr otherwise.
  LiveView* FindView(int32_t viewId);
  // A scene view nobody took over or destroyed (ids 1..kMaxSceneViewId, when the contract has a
  // scene view kind), as the room-owned view it is. It is a scratch copy valid until the next
  // call: no state is kept for a scene view until a take-over or a destroy is accepted.
  const LiveView* UntouchedSceneView(int32_t viewId);
  bool IsDestroyedSceneView(int32_t viewId) const { return destroyedScene_.count(viewId) != 0; }
  bool HasView(int32_t viewId) const { return views_.count(viewId) != 0; }
  // Whether a message may name the view: instantiated, taken over, or an untouched scene view.
  bool IsLive(int32_t viewId) const;

  // The actor that acts for a view: its owner, or the master for a view the room owns.
  int32_t EffectiveOwner(const LiveView& view) const { return view.owner != 0 ? view.owner : masterActor(); }

  // Quotas, checked before the change is made.
  bool RoomObjectsFull() const { return roomObjects_ >= quotas_.roomObjects; }
  bool MemberObjectsFull(int32_t actor, int kind) const;
  bool SceneViewsFull(int32_t actor) const;
  bool DestroyedSceneViewsFull() const { return destroyedScene_.size() >= quotas_.destroyedSceneViews; }

  const LiveView& AddObject(LiveView view);
  void RemoveObject(int32_t viewId);
  // Gives a scene view to `actor`, creating its state if nobody had taken it over.
  void TakeSceneView(int32_t viewId, int32_t actor);
  void DestroySceneView(int32_t viewId, int32_t byActor);
  // Hands an instantiated object to another owner.
  void SetObjectOwner(LiveView& view, int32_t owner);

  // Instantiated objects in creation order, then taken-over scene views in the order taken.
  std::vector<const LiveView*> ViewsInCreationOrder() const;
  const std::set<int32_t>& destroyedSceneViews() const { return destroyedScene_; }
  size_t viewCount() const { return views_.size(); }
  size_t roomObjectCount() const { return roomObjects_; }

  // ---- buffered calls ----
  // Keeps the call for newcomers, in place of an earlier one on the same view with the same name
  // (the new one takes its turn last). False, keeping nothing, when the sender holds its quota.
  bool BufferCall(int32_t sender, int32_t viewId, std::string name, net::Bytes packet);
  const std::vector<BufferedCall>& buffered() const { return buffered_; }

 private:
  int32_t FreeActor() const;
  void DropBuffered(const std::function<bool(const BufferedCall&)>& drop);
  void ChargeScene(int32_t actor, int delta);

  uint32_t serial_;
  std::string name_;
  std::string appId_;
  const net::Contract* contract_;
  RoomQuotas quotas_;
  int32_t maxActor_;
  bool isOpen_;
  int32_t nextActor_ = 1;
  int32_t recycleFrom_ = 1;  // where the search for a free actor number starts once they ran out
  uint64_t nextOrder_ = 1;
  std::vector<Member> members_;
  std::unordered_map<int32_t, LiveView> views_;
  std::set<int32_t> destroyedScene_;
  size_t roomObjects_ = 0;
  LiveView untouched_;
  std::vector<BufferedCall> buffered_;
};

}  // namespace wk::rooms
