/*
 * Turns a battle plan into wave lists, working out each level's wave size first and then the split
 * between lead and partner kinds.
 */
#include "content/variants/battle_levels.h"

#include <algorithm>

#include "content/enemies/enemy_templates.h"

namespace wk::content {
namespace {

WaveData Wave(int firstKind, int firstCount, int secondKind, int secondCount) {
  WaveData wave;
  wave.enemyDatas.push_back({EnemyTemplatePath(firstKind), firstCount});
  if (secondCount > 0) wave.enemyDatas.push_back({EnemyTemplatePath(secondKind), secondCount});
  return wave;
}

}  // namespace

int BattleWaveSize(int level) {
  const int steps = kBattleMaxEnemiesPerWave - 1, span = kBattleLevelCount - 1;
  // Adding half the span rounds to nearest: level 5 gives 1 + (28 + 5) / 11 = 4.
  return 1 + (steps * (level - 1) + span / 2) / span;
}

std::vector<WaveGroup> BattleLevels(const BattlePlan& plan) {
  std::vector<WaveGroup> levels;
  for (int level = 1; level <= kBattleLevelCount; ++level) {
    const int waves = std::min(kBattleMaxWaves, 1 + level);
    const int size = BattleWaveSize(level);
    const bool mixed = level >= plan.partnerFrom && size > 1;
    // Four enemies at 34% give one partner; two at 25% give 0, raised to 1. The upper bound keeps
    // a lead, and needs a size above 1.
    const int partners = mixed ? std::clamp(size * plan.partnerPercent / 100, 1, size - 1) : 0;
    const int leads = size - partners;
    WaveGroup group;
    for (int w = 0; w < waves; ++w) {
      // Only the order of the entries changes; the counts stay.
      const bool swapped = plan.alternate && w % 2 == 1 && partners > 0;
      group.waves.push_back(swapped ? Wave(plan.partner, partners, plan.lead, leads)
                                    : Wave(plan.lead, leads, plan.partner, partners));
    }
    levels.push_back(std::move(group));
  }
  return levels;
}

}  // namespace wk::content
