/*
 * Builds the table of variants on first use and hands out references into it. Record fills one
 * entry from a short row of arguments, deriving the store, sharing and social identifiers from the
 * same id and the battle levels from the row's plan. VariantRecord then finds an entry by
 * position, so the row order is part of the contract.
 */
#include "content/variants/variant_records.h"

#include <string>

#include "content/variants/battle_levels.h"

namespace wk::content {
namespace {

// The battle enemies: the two kinds that fight on land.
constexpr int kWolf = 2, kBoar = 3;

// The id goes unchanged into every identifier built here, so changing it alters them all together.
ReskinData Record(ReskinGameType skin, const char* appName, const char* creature, const char* title, const char* id,
                  int kills, int bonusMinutes, float extraLight, float enemyHealthMult, int storeIdSuffix,
                  const BattlePlan& battles) {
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
  // The number is assembled as text: suffix 2 gives "1" followed by "600000002". Each row needs
  // its own suffix to stay distinct.
  d.iOSData = {std::string("com.wildkin.") + id, std::string("1") + std::to_string(600000000 + storeIdSuffix)};
  d.googlePlayData = {std::string("com.wildkin.") + id, ""};
  d.amazonData = {std::string("com.wildkin.") + id + ".amazon", ""};
  d.waveGroups = BattleLevels(battles);
  return d;
}

}  // namespace

const std::vector<ReskinData>& VariantRecords() {
  // Keep the rows in enum order: a row moved or inserted elsewhere makes lookups return another
  // variant's record.
  static const std::vector<ReskinData> records = {
      Record(ReskinGameType::Amberfall, "Wildkin: Amberfall", "琥珀狼", "琥珀狼：荒野生存", "amberfall", 8, 10, 0.0f,
             1.8f, 0, BattlePlan{kWolf, kBoar, 4, 34, false}),
      Record(ReskinGameType::Brackenmoor, "Wildkin: Brackenmoor", "蕨野熊", "蕨野熊：森林之王", "brackenmoor", 8, 10,
             0.05f, 1.6f, 1, BattlePlan{kWolf, kBoar, 3, 50, false}),
      Record(ReskinGameType::Cinderhollow, "Wildkin: Cinderhollow", "烬谷龙", "烬谷龙：火焰天空", "cinderhollow", 10,
             15, 0.15f, 2.0f, 2, BattlePlan{kWolf, kBoar, 6, 40, true}),
      Record(ReskinGameType::Duskwater, "Wildkin: Duskwater", "暮水鳄", "暮水鳄：沼泽猎手", "duskwater", 8, 10, 0.0f,
             1.8f, 3, BattlePlan{kBoar, kWolf, 5, 34, true}),
      Record(ReskinGameType::Emberpeak, "Wildkin: Emberpeak", "炎峰鹰", "炎峰鹰：山巅之翼", "emberpeak", 6, 12, 0.1f,
             1.5f, 4, BattlePlan{kWolf, kBoar, 2, 25, false}),
      Record(ReskinGameType::Frostvale, "Wildkin: Frostvale", "霜谷虎", "霜谷虎：冰原求生", "frostvale", 8, 10, 0.2f,
             1.9f, 5, BattlePlan{kBoar, kWolf, 3, 50, true}),
  };
  return records;
}

// The enum value is used directly as an index with no range check, so it must be one of the values
// that has a row.
const ReskinData& VariantRecord(ReskinGameType skin) { return VariantRecords()[static_cast<size_t>(skin)]; }

}  // namespace wk::content
