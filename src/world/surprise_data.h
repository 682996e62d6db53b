#pragma once
// One possible content of a surprise box.
#include <string>
#include <vector>

#include "common/item_types.h"

namespace wk {

struct SurpriseData {
  SurpriseItemType type = SurpriseItemType::kFillHunger;
  std::vector<std::string> enemies;  // enemy template paths, for a giant
  std::string nymph;                 // nymph template path, for free points
  int val = 0;                       // the free points
};

}  // namespace wk
