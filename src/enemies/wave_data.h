#pragma once
// Enemy lists by template: what the population places (EnemyData, a template path and a count) and
// a battle level (WaveGroup: waves, each a list of templates with how many copies it drops).
#include <string>
#include <vector>

namespace wk {

struct EnemyData {
  std::string enemyTemplate;  // resource path of an enemy template ("NormalEnemies/Enemy_3")
  int maxCount = 0;
};

struct WaveData {
  std::vector<EnemyData> enemyDatas;
};

struct WaveGroup {
  std::vector<WaveData> waves;
};

}  // namespace wk
