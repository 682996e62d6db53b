#pragma once
// What the build's variant tells the matchmaker: the multiplayer application id and the kill limit
// of a room. Kept apart from the matchmaker itself so the variant record can be applied first.
#include <string>

namespace wk {

struct RoomMatchMakerSettings {
  static inline std::string multiplayerAppId;
  static inline int maxPlayerKills = 8;  // the first player to reach it wins
};

}  // namespace wk
