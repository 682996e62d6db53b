#pragma once
// Everything the online game exchanges through the room service, as one table shared by the
// clients and the service: the calls on the player character's and the enemy's views (names,
// argument types, delivery, who may send), the streamed state, the networked objects and their
// creation data, and the room settings.
#include <string_view>

#include "platform/net/contract.h"

namespace wk {

inline constexpr std::string_view kMultiplayerGameVersion = "2.0";
inline constexpr int kMultiplayerMaxPlayers = 6;

// View kinds, in the order MessageContract() declares them.
inline constexpr int kPlayerCharacterViewKind = 0;
inline constexpr int kEnemyViewKind = 1;
inline constexpr int kFoodViewKind = 2;

const net::Contract& MessageContract();

}  // namespace wk
