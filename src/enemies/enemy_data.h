#pragma once
// One entry of the enemy population's template list: which template, and how many pooled
// instances of it the pool holds.
#include <string>

namespace wk {

struct EnemyData {
  std::string prefab;  // resource path of an Enemy template ("NormalEnemies/Enemy_3")
  int maxCount = 0;
};

}  // namespace wk
