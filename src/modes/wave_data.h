#pragma once
// The battles mode's level data: a level is a list of waves, a wave a list of enemy templates
// with how many copies of each it drops.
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
