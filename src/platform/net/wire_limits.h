#pragma once
// Sizes the wire format never exceeds. Both ends enforce them: the decoder rejects anything larger,
// so a hostile packet can never make either side allocate or loop beyond these bounds.
#include <cstddef>
#include <cstdint>

namespace wk::net {

inline constexpr uint16_t kProtocolVersion = 1;

inline constexpr size_t kMaxPacketBytes = 8192;
inline constexpr size_t kMaxTextBytes = 1024;       // any text value or name
inline constexpr size_t kMaxNameBytes = 64;         // room names, nicknames, call names, app ids
inline constexpr size_t kMaxPathBytes = 128;        // resource paths
inline constexpr size_t kMaxValues = 16;            // arguments of a call, items of creation data
inline constexpr size_t kMaxFloatArray = 64;
inline constexpr size_t kMaxStreamFloats = 32;      // per view and packet
inline constexpr size_t kMaxStreamInts = 16;
inline constexpr size_t kMaxStreamViews = 64;       // views in one stream packet
inline constexpr size_t kMaxRoomPlayers = 64;

// View ids: 1..kMaxSceneViewId are scene views, fixed in advance by the scene; every actor owns the
// block [actor * kViewIdsPerActor + 1, (actor + 1) * kViewIdsPerActor - 1] for what it instantiates.
inline constexpr int32_t kViewIdsPerActor = 10000;
inline constexpr int32_t kMaxSceneViewId = kViewIdsPerActor - 1;
inline constexpr int32_t kMaxActorNumber = INT32_MAX / kViewIdsPerActor - 1;

// ENet channels: everything reliable shares channel 0 so that a peer sees the server's one order.
enum class Channel : uint8_t { kReliable = 0, kStream = 1 };
inline constexpr size_t kChannelCount = 2;

}  // namespace wk::net
