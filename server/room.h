#pragma once
// One room's state: members in join order, live networked views, the buffered calls. Pure data
// and bookkeeping; the service decides who is told what.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/net/byte_writer.h"
#include "platform/net/contract.h"
#include "session.h"

namespace wk::rooms {

struct Member {
  int32_t actor = 0;
  PeerId peer = 0;
  std::string userId;
  std::string nickname;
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
  net::Bytes packet;  // the encoded call as every member received it
};

class Room {
 public:
  Room(uint32_t serial, std::string name, std::string appId, const net::Contract& contract, int maxPlayers,
       bool isOpen, bool publishUserIds);

  uint32_t serial() const { return serial_; }
  const std::string& name() const { return name_; }
  const std::string& appId() const { return appId_; }
  const net::Contract& contract() const { return *contract_; }
  int maxPlayers() const { return maxPlayers_; }
  bool isOpen() const { return isOpen_; }
  void SetOpen(bool open) { isOpen_ = open; }
  bool publishUserIds() const { return publishUserIds_; }
  bool isFull() const { return static_cast<int>(members_.size()) >= maxPlayers_; }
  bool empty() const { return members_.empty(); }

  // Members, lowest actor number first; the first is the master client.
  const std::vector<Member>& members() const { return members_; }
  int32_t masterActor() const { return members_.empty() ? 0 : members_.front().actor; }
  const Member* FindMember(int32_t actor) const;
  Member* FindMember(int32_t actor);
  // Returns the new actor number, or 0 when actor numbers are exhausted.
  int32_t AddMember(PeerId peer, std::string userId, std::string nickname);
  void RemoveMember(int32_t actor);
  std::vector<PeerId> Peers(int32_t exceptActor = 0) const;

  // A live view by id. Scene view ids (1..kMaxSceneViewId) are live until destroyed whenever the
  // contract has a scene view kind; they come into the table on first use.
  LiveView* FindView(int32_t viewId);
  LiveView& AddView(LiveView view);
  void RemoveView(int32_t viewId);
  // Instantiated objects only; scene views are fixed by the scene and do not count.
  size_t liveObjectCount() const { return instantiated_; }
  std::vector<const LiveView*> ViewsInCreationOrder() const;
  const std::set<int32_t>& destroyedSceneViews() const { return destroyedScene_; }
  std::unordered_map<int32_t, LiveView>& views() { return views_; }

  // The actor that acts for a view: its owner, or the master for a view the room owns.
  int32_t EffectiveOwner(const LiveView& view) const { return view.owner != 0 ? view.owner : masterActor(); }

  std::vector<BufferedCall>& buffered() { return buffered_; }
  void DropBufferedFrom(int32_t sender);
  void DropBufferedOn(int32_t viewId);

 private:
  uint32_t serial_;
  std::string name_;
  std::string appId_;
  const net::Contract* contract_;
  int maxPlayers_;
  bool isOpen_;
  bool publishUserIds_;
  int32_t nextActor_ = 1;
  uint64_t nextOrder_ = 1;
  std::vector<Member> members_;
  std::unordered_map<int32_t, LiveView> views_;
  std::set<int32_t> destroyedScene_;
  size_t instantiated_ = 0;
  std::vector<BufferedCall> buffered_;
};

}  // namespace wk::rooms
