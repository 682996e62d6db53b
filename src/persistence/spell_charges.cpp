/*
 * Reads and writes the per-spell counts straight through PlayerPrefs and keeps no copy in memory,
 * so Add and Spend are each a read, a change and a flushed write.
 */
#include "persistence/spell_charges.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/storage/player_prefs.h"

namespace wk {
namespace {

bool IsKnown(MagicType type) {
  int v = static_cast<int>(type);
  return v >= 0 && v < kMagicTypeCount;
}

void Store(MagicType type, int64_t count) {
  count = std::clamp<int64_t>(count, 0, std::numeric_limits<int32_t>::max());
  PlayerPrefs::SetInt(SpellCharges::Key(type), static_cast<int32_t>(count));
  PlayerPrefs::Flush();
}

}  // namespace

std::string SpellCharges::Key(MagicType type) { return std::string(kKeyPrefix) + std::string(MagicTypeName(type)); }

int SpellCharges::Count(MagicType type) const {
  if (!IsKnown(type)) return 0;
  // A negative stored count was not written by us; it holds no charges.
  return std::max(0, PlayerPrefs::GetInt(Key(type), 0));
}

void SpellCharges::Add(MagicType type, int count) {
  if (!IsKnown(type)) return;
  // Added in 64 bits so the sum cannot overflow before Store clamps it: 2147483647 + 1 stays
  // 2147483647, and taking 5 from 3 stores 0.
  Store(type, int64_t{Count(type)} + count);
}

bool SpellCharges::Spend(MagicType type) {
  const int count = Count(type);
  if (count <= 0) return false;
  Store(type, int64_t{count} - 1);
  return true;
}

}  // namespace wk
