#pragma once
// The messages about networked views: instantiate, destroy, ownership takeover, remote calls and
// streamed state. Each is checked against the room's message contract and the room's state, then
// relayed stamped with the sender's actor number.
#include "courier.h"
#include "platform/net/wire_messages.h"
#include "room.h"
#include "session.h"

namespace wk::rooms {

class ViewTraffic {
 public:
  explicit ViewTraffic(Courier& courier) : courier_(courier) {}

  void Instantiate(Session& s, Room& room, const net::InstantiateMsg& m, double now);
  void Destroy(Session& s, Room& room, const net::DestroyMsg& m, double now);
  void RequestOwnership(Session& s, Room& room, const net::RequestOwnershipMsg& m, double now);
  void Call(Session& s, Room& room, const net::CallMsg& m, double now);
  void Stream(Session& s, Room& room, const net::StreamMsg& m, double now);

  // Removes an instantiated object and tells `peers`; drops the calls buffered on it.
  void DestroyView(Room& room, int32_t viewId, std::span<const PeerId> peers);

 private:
  // A view a message may name: instantiated, taken-over scene views, and untouched scene views.
  static const LiveView* Lookup(Room& room, int32_t viewId);

  Courier& courier_;
  net::StateBatchMsg batch_;  // reused between stream packets
};

}  // namespace wk::rooms
