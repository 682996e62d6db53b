#include "content/variants/variant_records.h"

#include <string>

namespace wk::content {
namespace {

constexpr int kEnemyKinds = 6;  // NormalEnemies/Enemy_1 .. Enemy_6

std::string EnemyPath(int kind) { return "NormalEnemies/Enemy_" + std::to_string(kind % kEnemyKinds + 1); }

ReskinData Record(ReskinGameType skin, const char* appName, const char* creature, const char* title, const char* id,
                  int kills, int bonusMinutes, float extraLight, float enemyHealthMult, int enemyOffset) {
  ReskinData d;
  d.skin = skin;
  d.appName = appName;
  d.mainCharacterName = creature;
  d.gameTitleMenu = title;
  d.sharingMessage = std::string("我正在玩《") + title + "》，和我一起在荒野中生存吧！";
  d.multiplayerAppId = std::string("wildkin-") + id;
  d.maxOnlineKills = kills;
  d.facebookId = std::string("wildkin.") + id;
  d.likeUsAddress = std::string("https://wildkin.example/") + id;
  d.editorModelTemplate = std::string(ReskinGameTypeName(skin)) + "/EditorModel";
  d.bonus2XTimeInMinutes = bonusMinutes;
  d.extraLightIntensity = extraLight;
  d.enemyHealthMult = enemyHealthMult;
  d.iOSData = {std::string("com.wildkin.") + id, std::string("1") + std::to_string(600000000 + enemyOffset)};
  d.googlePlayData = {std::string("com.wildkin.") + id, ""};
  d.amazonData = {std::string("com.wildkin.") + id + ".amazon", ""};
  d.waveGroups = BattleLevels(enemyOffset);
  return d;
}

}  // namespace

std::vector<WaveGroup> BattleLevels(int enemyKindOffset) {
  std::vector<WaveGroup> levels;
  for (int level = 1; level <= 12; ++level) {
    WaveGroup group;
    const int waves = 2 + level / 3;  // 2 .. 6 waves
    for (int w = 0; w < waves; ++w) {
      WaveData wave;
      wave.enemyDatas.push_back({EnemyPath(enemyKindOffset + w), 1 + level / 4});
      if (level >= 4) wave.enemyDatas.push_back({EnemyPath(enemyKindOffset + w + 2), 1 + level / 6});
      group.waves.push_back(std::move(wave));
    }
    levels.push_back(std::move(group));
  }
  return levels;
}

const std::vector<ReskinData>& VariantRecords() {
  static const std::vector<ReskinData> records = {
      Record(ReskinGameType::Amberfall, "Wildkin: Amberfall", "琥珀狼", "琥珀狼：荒野生存", "amberfall", 8, 10, 0.0f,
             1.8f, 0),
      Record(ReskinGameType::Brackenmoor, "Wildkin: Brackenmoor", "蕨野熊", "蕨野熊：森林之王", "brackenmoor", 8, 10,
             0.05f, 1.6f, 1),
      Record(ReskinGameType::Cinderhollow, "Wildkin: Cinderhollow", "烬谷龙", "烬谷龙：火焰天空", "cinderhollow", 10, 15,
             0.15f, 2.0f, 2),
      Record(ReskinGameType::Duskwater, "Wildkin: Duskwater", "暮水鳄", "暮水鳄：沼泽猎手", "duskwater", 8, 10, 0.0f,
             1.8f, 3),
      Record(ReskinGameType::Emberpeak, "Wildkin: Emberpeak", "炎峰鹰", "炎峰鹰：山巅之翼", "emberpeak", 6, 12, 0.1f,
             1.5f, 4),
      Record(ReskinGameType::Frostvale, "Wildkin: Frostvale", "霜谷虎", "霜谷虎：冰原求生", "frostvale", 8, 10, 0.2f,
             1.9f, 5),
  };
  return records;
}

const ReskinData& VariantRecord(ReskinGameType skin) { return VariantRecords()[static_cast<size_t>(skin)]; }

}  // namespace wk::content
