#pragma once
// The six creature variants of the game, one record each.
#include <vector>

#include "menus/reskin_data.h"

namespace wk::content {

// All six records in ReskinGameType order.
const std::vector<ReskinData>& VariantRecords();
const ReskinData& VariantRecord(ReskinGameType skin);

}  // namespace wk::content
