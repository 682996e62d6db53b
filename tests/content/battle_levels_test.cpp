// Every variant's twelve battle levels: their enemies exist, fight and stand on land, the levels
// grow harder, their waves fit the clock, and no two variants share their levels.
#include <gtest/gtest.h>

#include <set>

#include "content/enemies/enemy_specs.h"
#include "content/enemies/enemy_templates.h"
#include "content/variants/variant_records.h"
#include "content/world/game_layers.h"
#include "modes/battles_controller.h"
#include "platform/scene/engine.h"

namespace wk::content {
namespace {

// Adds up maxCount over the entries of all the waves. A level with no waves, or with nothing but
// empty ones, gives 0.
int Total(const WaveGroup& level) {
  int n = 0;
  for (const WaveData& w : level.waves) {
    for (const EnemyData& e : w.enemyDatas) n += e.maxCount;
  }
  return n;
}

// Compares the path built from each spec's kind with the full template path, so a partial match
// does not count. An unknown path gives nullptr, which the caller has to check before reading the
// tuning.
const EnemySpec* SpecOf(const std::string& path) {
  for (const EnemySpec& s : EnemySpecs()) {
    if (EnemyTemplatePath(s.kind) == path) return &s;
  }
  return nullptr;
}

TEST(BattleLevelsTest, EveryVariantsLevelsGrowHarderWithEnemiesThatFightOnLand) {
  Engine engine;
  RegisterGameLayers();
  RegisterEnemyTemplates(engine);
  const BattlesController defaults;
  for (int v = 0; v < kReskinGameTypeCount; ++v) {
    const auto skin = static_cast<ReskinGameType>(v);
    SCOPED_TRACE(ReskinGameTypeName(skin));
    const std::vector<WaveGroup>& levels = VariantRecord(skin).waveGroups;
    // An ASSERT leaves the whole test, so the variants after a failing one are not looked at in
    // that run.
    ASSERT_EQ(levels.size(), 12u);
    // Starts again at 0 for every variant. The comparison is strict, so the first level needs at
    // least one enemy, and a level with the same total as the one before it fails.
    int previous = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
      const WaveGroup& level = levels[i];
      SCOPED_TRACE("level " + std::to_string(i + 1));
      EXPECT_GT(Total(level), previous) << "more enemies than the level before";
      previous = Total(level);
      // The last wave falls with time left to fight it.
      EXPECT_LE((static_cast<int>(level.waves.size()) - 1) * BattlesController::waveTime + 20.0f,
                static_cast<float>(defaults.countdownStart));
      for (const WaveData& wave : level.waves) {
        EXPECT_FALSE(wave.enemyDatas.empty());
        for (const EnemyData& e : wave.enemyDatas) {
          const EnemySpec* spec = SpecOf(e.enemyTemplate);
          // Must stop here on an unknown template, since the next check reads through the pointer.
          ASSERT_NE(spec, nullptr) << e.enemyTemplate;
          EXPECT_TRUE(spec->tuning.canAttack && !spec->tuning.onWaterOnly) << spec->name << " fights on land";
          EXPECT_GT(e.maxCount, 0);
        }
      }
      // The groups are summed and held against the level's own total, so an entry that
      // CollectEnemies left out shows up as a difference.
      int counted = 0;
      for (const auto& group : BattlesController::CollectEnemies(level, engine.resources())) {
        EXPECT_TRUE(group.name == "Wolf" || group.name == "Boar") << group.name;
        counted += group.Count;
      }
      EXPECT_EQ(counted, Total(level)) << "every template is there to drop";
    }
  }
}

TEST(BattleLevelsTest, EveryVariantHasItsOwnLevels) {
  // One table per variant: a row per wave, holding template and count in their authored order. The
  // same enemies in another order therefore make a different table.
  std::set<std::vector<std::vector<std::pair<std::string, int>>>> seen;
  for (int v = 0; v < kReskinGameTypeCount; ++v) {
    std::vector<std::vector<std::pair<std::string, int>>> table;
    for (const WaveGroup& level : VariantRecord(static_cast<ReskinGameType>(v)).waveGroups) {
      for (const WaveData& wave : level.waves) {
        std::vector<std::pair<std::string, int>> row;
        for (const EnemyData& e : wave.enemyDatas) row.emplace_back(e.enemyTemplate, e.maxCount);
        table.push_back(row);
      }
      // Without this empty row the level borders would be lost: waves A, B in one level and C in
      // the next would give the same rows as A, then B, C. The test above demands that no wave is
      // empty, so the marker cannot be taken for one.
      table.emplace_back();  // the end of a level
    }
    seen.insert(table);
  }
  // The set keeps equal tables once, so two variants with the same levels leave it one short.
  EXPECT_EQ(seen.size(), static_cast<size_t>(kReskinGameTypeCount));
}

}  // namespace
}  // namespace wk::content
