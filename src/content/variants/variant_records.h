#pragma once
// The six creature variants of the game, one record each.
#include <vector>

#include "menus/reskin_data.h"

namespace wk::content {

// All six records in ReskinGameType order.
const std::vector<ReskinData>& VariantRecords();
const ReskinData& VariantRecord(ReskinGameType skin);

// The battles levels 1..12 of a variant: waves every 10 s that grow with the level.
std::vector<WaveGroup> BattleLevels(int enemyKindOffset);

}  // namespace wk::content
