#pragma once
// Marker values and small helpers shared by the Controller sources (not part of its interface).
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "persistence/hx_player_prefs.h"

namespace wk::controller_detail {

inline constexpr int32_t kUnlockedMarker = 1212;  // unlock, craft, purchase, friend, spawn point, cub born
inline constexpr int32_t kTaskMarker = 1234;
inline constexpr int32_t kKilledMarker = -1;
inline constexpr int32_t kGameWonMarker = 123;
inline constexpr int32_t kClearedMarker = 0;

inline bool IsFlagSet(std::string_view key) { return HxPlayerPrefs::GetInt(key) != 0; }

inline std::string KeyWith(std::string_view prefix, int32_t n) { return std::string(prefix) + std::to_string(n); }

// Point and price arithmetic stays inside 32 bits instead of wrapping to a negative value.
inline int32_t Saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace wk::controller_detail
