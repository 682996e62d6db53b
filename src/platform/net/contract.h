#pragma once
// A game's message contract as data: the kinds of networked views (their calls and streamed
// state), the resource paths that may be instantiated and the creation data each carries. The room
// service checks every message against it and the client checks before it sends; neither knows any
// game's names.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/delivery.h"
#include "platform/net/net_error.h"
#include "platform/net/net_value.h"
#include "platform/net/wire_limits.h"
#include "platform/net/wire_messages.h"

namespace wk::net {

// Who may send a call on a view. For a view the room owns, its owner is the current master client.
enum class SenderRule : uint8_t { kViewOwner, kAnyMember, kMasterClient };

// Whose an instantiated object is: its creator's, or the room's (only the master creates those).
enum class ObjectScope : uint8_t { kPlayer, kRoom };

struct CallEntry {
  std::string name;
  std::vector<ValueType> args;
  Delivery delivery = Delivery::kAll;
  SenderRule sender = SenderRule::kViewOwner;
};

struct StreamLayout {
  size_t floats = 0;
  size_t ints = 0;
};

struct ViewKind {
  std::string name;
  bool transferable = false;            // ownership may be taken over on request
  size_t maxPerMember = 0;              // live objects of this kind one member may create; 0: no own limit
  std::optional<StreamLayout> stream;   // none: the view does not stream
  std::vector<CallEntry> calls;
};

struct CreationField {
  ValueType type = ValueType::kInt32;
  bool isSenderUserId = false;          // must be the text of the sender's own user id
};

// A resource path form: `prefix` exactly, or `prefix` followed by a positive decimal number
// without leading zeros when `numbered`.
struct ResourceForm {
  std::string prefix;
  bool numbered = false;
  int kind = 0;
  ObjectScope scope = ObjectScope::kPlayer;
  std::vector<CreationField> data;
};

// Rooms of a game all have the same settings: a room is made with exactly these or not at all.
class Contract {
 public:
  Contract(std::string gameVersion, int roomCapacity);

  int AddViewKind(ViewKind kind);
  void AddResource(ResourceForm form);
  void SetSceneViewKind(int kind) { sceneViewKind_ = kind; }

  const std::string& gameVersion() const { return gameVersion_; }
  void SetGameVersion(std::string v) { gameVersion_ = std::move(v); }
  // The room capacity every room of this game has.
  int maxPlayers() const { return maxPlayers_; }
  // Whether every member of a room reads every member's user id.
  bool publishUserIds() const { return publishUserIds_; }
  void SetPublishUserIds(bool publish) { publishUserIds_ = publish; }
  // The longest text a call argument or a creation data item may carry.
  size_t maxTextBytes() const { return maxTextBytes_; }
  void SetMaxTextBytes(size_t bytes) { maxTextBytes_ = bytes; }
  size_t kindCount() const { return kinds_.size(); }
  const ViewKind& kind(int index) const { return kinds_[static_cast<size_t>(index)]; }
  ViewKind& mutableKind(int index) { return kinds_[static_cast<size_t>(index)]; }
  std::optional<int> sceneViewKind() const { return sceneViewKind_; }

  const CallEntry* FindCall(int kind, std::string_view name) const;
  const ResourceForm* MatchResource(std::string_view path) const;

  // Static checks of what a message carries; `why` (optional) receives a one-line reason.
  NetError CheckArgs(const CallEntry& call, const NetValues& args, std::string* why) const;
  NetError CheckCreationData(const ResourceForm& form, const NetValues& data, std::string_view senderUserId,
                             std::string* why) const;
  NetError CheckState(int kind, const ViewState& state, std::string* why) const;

 private:
  std::string gameVersion_;
  int maxPlayers_;
  bool publishUserIds_ = true;
  size_t maxTextBytes_ = kMaxTextBytes;
  std::vector<ViewKind> kinds_;
  std::vector<std::map<std::string, size_t, std::less<>>> callIndex_;
  std::vector<ResourceForm> resources_;
  std::optional<int> sceneViewKind_;
};

}  // namespace wk::net
