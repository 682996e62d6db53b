// Which registered clip plays each of the sound manager's roles.
#include <utility>

#include "camera_audio/sound_manager.h"
#include "content/sounds/sound_paths.h"
#include "content/sounds/sound_registration.h"
#include "platform/audio/clip_order.h"

namespace wk::content {
namespace {
using namespace sound_paths;
using Clip = SoundManager::Clip;

std::vector<std::pair<Clip SoundManager::*, const char*>> RoleClips() {
  using M = SoundManager;
  return {
      {&M::nightBackgroundClip, kNightMusic},
      {&M::caveClip, kCaveAmbience},
      {&M::menuBackgroundClip, kMenuMusic},
      {&M::battleStartClip, kBattleStart},
      {&M::gameOverClip, kGameOver},
      {&M::bossClip, kBoss},
      {&M::levelUpClip, kLevelUp},
      {&M::bossDefeatClip, kBossDefeat},
      {&M::clanBossDefeatClip, kClanBossDefeat},
      {&M::allBossesDefeatClip, kAllBossesDefeat},
      {&M::allSuperBossesDefeatClip, kAllSuperBossesDefeat},
      {&M::gameWonClip, kGameWon},
      {&M::eatClip, kEat},
      {&M::lowEnergyClip, kLowEnergy},
      {&M::taskClip, kTask},
      {&M::logTouchClip, kLogTouch},
      {&M::drinkClip, kDrink},
      {&M::bossAttackClip, kBossAttack},
      {&M::mushroomClip, kMushroom},
      {&M::invincibilityClip, kInvincibility},
      {&M::healthRechargeClip, kHealthRecharge},
      {&M::clanCallClip, kClanCall},
      {&M::clanFoundClip, kClanFound},
      {&M::partCompleteClip, kPartComplete},
      {&M::invasionClip, kInvasion},
      {&M::buttonClip, kButtonClick},
      {&M::questClip, kQuest},
      {&M::foodEatenClip, kFoodEaten},
      {&M::newQuestClip, kNewQuest},
      {&M::newItemPurchaseClip, kNewItemPurchase},
      {&M::storyPart1CompleteClip, kStoryPart1Complete},
      {&M::cubBornClip, kCubBorn},
      {&M::ambushClip, kAmbush},
      {&M::cubPlayClip, kCubPlay},
      {&M::otherMagicItemClip, kOtherMagicItem},
      {&M::bookClip, kBook},
      {&M::potionClip, kPotion},
      {&M::nymphClip, kNymph},
      {&M::craftButtonClip, kCraftButton},
      {&M::gemFoundClip, kGemFound},
      {&M::chestClip, kChest},
      {&M::wizardClip, kWizard},
      {&M::multiplayerWinClip, kMultiplayerWin},
      {&M::multiplayerLoseClip, kMultiplayerLose},
      {&M::multiplayerKillClip, kMultiplayerKill},
      {&M::upgradeClip, kUpgrade},
      {&M::touchQuestionMarkClip, kTouchQuestionMark},
      {&M::healthRefillClip, kHealthRefill},
      {&M::magicPurchaseClip, kMagicPurchase},
  };
}

// Numbered clips of a folder, ordered by their number; missing is noted when there are none.
bool LoadNumbered(const ResourceRegistry& resources, const char* folder, const char* prefix,
                  std::vector<Clip>& into) {
  std::vector<std::shared_ptr<AudioClip>> clips = resources.LoadAll<AudioClip>(folder);
  if (clips.empty()) return false;
  OrderByNumberAfterPrefix(clips, prefix);
  into.assign(clips.begin(), clips.end());
  return true;
}

}  // namespace

std::vector<std::string> WireSoundManager(SoundManager& manager, const ResourceRegistry& resources) {
  std::vector<std::string> missing;
  for (const auto& [field, path] : RoleClips()) {
    if (auto clip = resources.Load<AudioClip>(path)) {
      manager.*field = std::move(clip);
    } else {
      missing.emplace_back(path);
    }
  }
  if (!LoadNumbered(resources, kDayMusicFolder, kDayMusicPrefix, manager.dayBackgroundClips)) {
    missing.emplace_back(kDayMusicFolder);
  }
  if (!LoadNumbered(resources, kCallFolder, kCallClipPrefix, manager.callClips)) missing.emplace_back(kCallFolder);
  return missing;
}

}  // namespace wk::content
