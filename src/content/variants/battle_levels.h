#pragma once
// The twelve battle levels of a variant, built from its plan. Levels grow in waves (two at level
// 1, six from level 9) and in enemies per wave (one at level 1, eight at level 12: past six the
// drops of a wave go round the six directions again, further out). Every wave brings the plan's
// lead kind; the partner kind joins from a level on and takes its share of each wave. Only
// enemies that fight and stand on land take part: a wave falls behind the creature wherever it
// is.
#include <vector>

#include "enemies/wave_data.h"

namespace wk::content {

struct BattlePlan {
  int lead = 2;             // enemy kind of every wave (NormalEnemies/Enemy_k)
  int partner = 3;          // enemy kind that joins the waves from `partnerFrom`
  int partnerFrom = 4;      // the first level with partners
  int partnerPercent = 34;  // their share of each wave from then on (at least one)
  bool alternate = false;   // every second wave swaps the two kinds
};

inline constexpr int kBattleLevelCount = 12;
inline constexpr int kBattleMaxWaves = 13;
inline constexpr int kBattleMaxEnemiesPerWave = 8;

// Enemies per wave at `level` (1 .. 12): 1, 2, 2, 3, 4, 4, 5, 5, 6, 7, 7, 8.
int BattleWaveSize(int level);
std::vector<WaveGroup> BattleLevels(const BattlePlan& plan);

}  // namespace wk::content
