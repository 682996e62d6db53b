#pragma once
// The sound manager's roles, one row each: the one place a role is written. A row names the
// clip's resource path (the content registers a clip under every path and wires the manager from
// this table) and how the role plays:
//   kSource      its own long-lived source, built at start (kLoopingSource: looping)
//   kMusic       on the background source (the first music row's clip is there at start)
//   kCallSource  on the call source, which starts with the first numbered call clip
//   kTemporary   a new source at the effects volume, gone after the clip
//   kJingle      a looping temporary source, stopped after three passes
// The long-lived sources are built in row order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wk {

enum class Sound : uint8_t {
  kEat,
  kLowEnergy,
  kTask,
  kLogTouch,
  kDrink,
  kMenuMusic,
  kBossAttack,
  kMushroom,
  kInvincibility,
  kHealthRecharge,
  kClanCall,
  kClanFound,
  kButtonClick,
  kQuest,
  kFoodEaten,
  kNewQuest,
  kNewItemPurchase,
  kBattleStart,
  kGameOver,
  kBoss,
  kLevelUp,
  kMultiplayerKill,
  kBossDefeat,
  kClanBossDefeat,
  kAllBossesDefeat,
  kAllSuperBossesDefeat,
  kPartComplete,
  kInvasion,
  kStoryPart1Complete,
  kCubBorn,
  kAmbush,
  kCubPlay,
  kOtherMagicItem,
  kBook,
  kPotion,
  kChest,
  kNymph,
  kCraftButton,
  kGemFound,
  kWizard,
  kUpgrade,
  kTouchQuestionMark,
  kHealthRefill,
  kMagicPurchase,
  kMultiplayerWin,
  kMultiplayerLose,
  kNightMusic,
  kCaveAmbience,
  kGameWon,
  kCount
};
inline constexpr size_t kSoundCount = static_cast<size_t>(Sound::kCount);

enum class SoundPlay : uint8_t { kSource, kLoopingSource, kMusic, kCallSource, kTemporary, kJingle };

struct SoundRole {
  Sound sound;
  SoundPlay play;
  const char* path;
};

// clang-format off
inline constexpr std::array<SoundRole, kSoundCount> kSoundRoles = {{
    {Sound::kEat,                  SoundPlay::kSource,        "Sounds/Actions/Eat"},
    {Sound::kLowEnergy,            SoundPlay::kSource,        "Sounds/Actions/LowEnergy"},
    {Sound::kTask,                 SoundPlay::kSource,        "Sounds/Actions/Task"},
    {Sound::kLogTouch,             SoundPlay::kSource,        "Sounds/Actions/LogTouch"},
    {Sound::kDrink,                SoundPlay::kLoopingSource, "Sounds/Actions/Drink"},
    {Sound::kMenuMusic,            SoundPlay::kMusic,         "Sounds/Menu-Music"},
    {Sound::kBossAttack,           SoundPlay::kSource,        "Sounds/Actions/BossAttack"},
    {Sound::kMushroom,             SoundPlay::kSource,        "Sounds/Actions/Mushroom"},
    {Sound::kInvincibility,        SoundPlay::kSource,        "Sounds/Actions/Invincibility"},
    {Sound::kHealthRecharge,       SoundPlay::kSource,        "Sounds/Actions/HealthRecharge"},
    {Sound::kClanCall,             SoundPlay::kCallSource,    "Sounds/Family/ClanCall"},
    {Sound::kClanFound,            SoundPlay::kSource,        "Sounds/Events/ClanFound"},
    {Sound::kButtonClick,          SoundPlay::kSource,        "Sounds/UI/ButtonClick"},
    {Sound::kQuest,                SoundPlay::kSource,        "Sounds/Quest/Quest"},
    {Sound::kFoodEaten,            SoundPlay::kSource,        "Sounds/Actions/FoodEaten"},
    {Sound::kNewQuest,             SoundPlay::kSource,        "Sounds/Quest/NewQuest"},
    {Sound::kNewItemPurchase,      SoundPlay::kSource,        "Sounds/UI/NewItemPurchase"},
    {Sound::kBattleStart,          SoundPlay::kTemporary,     "Sounds/Events/BattleStart"},
    {Sound::kGameOver,             SoundPlay::kTemporary,     "Sounds/Events/GameOver"},
    {Sound::kBoss,                 SoundPlay::kTemporary,     "Sounds/Events/Boss"},
    {Sound::kLevelUp,              SoundPlay::kTemporary,     "Sounds/Events/LevelUp"},
    {Sound::kMultiplayerKill,      SoundPlay::kTemporary,     "Sounds/Multiplayer/Kill"},
    {Sound::kBossDefeat,           SoundPlay::kTemporary,     "Sounds/Events/BossDefeat"},
    {Sound::kClanBossDefeat,       SoundPlay::kTemporary,     "Sounds/Events/ClanBossDefeat"},
    {Sound::kAllBossesDefeat,      SoundPlay::kTemporary,     "Sounds/Events/AllBossesDefeat"},  // also every clan beaten
    {Sound::kAllSuperBossesDefeat, SoundPlay::kTemporary,     "Sounds/Events/AllSuperBossesDefeat"},
    {Sound::kPartComplete,         SoundPlay::kTemporary,     "Sounds/Events/PartComplete"},
    {Sound::kInvasion,             SoundPlay::kTemporary,     "Sounds/Events/Invasion"},
    {Sound::kStoryPart1Complete,   SoundPlay::kTemporary,     "Sounds/Events/StoryPart1Complete"},
    {Sound::kCubBorn,              SoundPlay::kTemporary,     "Sounds/Family/CubBorn"},
    {Sound::kAmbush,               SoundPlay::kTemporary,     "Sounds/Events/Ambush"},
    {Sound::kCubPlay,              SoundPlay::kTemporary,     "Sounds/Family/CubPlay"},
    {Sound::kOtherMagicItem,       SoundPlay::kTemporary,     "Sounds/Quest/OtherMagicItem"},
    {Sound::kBook,                 SoundPlay::kTemporary,     "Sounds/Quest/Book"},
    {Sound::kPotion,               SoundPlay::kTemporary,     "Sounds/Quest/Potion"},
    {Sound::kChest,                SoundPlay::kTemporary,     "Sounds/Quest/Chest"},
    {Sound::kNymph,                SoundPlay::kTemporary,     "Sounds/Quest/Nymph"},
    {Sound::kCraftButton,          SoundPlay::kTemporary,     "Sounds/UI/CraftButton"},
    {Sound::kGemFound,             SoundPlay::kTemporary,     "Sounds/Quest/GemFound"},
    {Sound::kWizard,               SoundPlay::kTemporary,     "Sounds/Quest/Wizard"},
    {Sound::kUpgrade,              SoundPlay::kTemporary,     "Sounds/UI/Upgrade"},
    {Sound::kTouchQuestionMark,    SoundPlay::kTemporary,     "Sounds/UI/TouchQuestionMark"},
    {Sound::kHealthRefill,         SoundPlay::kTemporary,     "Sounds/Actions/HealthRefill"},
    {Sound::kMagicPurchase,        SoundPlay::kTemporary,     "Sounds/UI/MagicPurchase"},
    {Sound::kMultiplayerWin,       SoundPlay::kTemporary,     "Sounds/Multiplayer/Win"},
    {Sound::kMultiplayerLose,      SoundPlay::kTemporary,     "Sounds/Multiplayer/Lose"},
    {Sound::kNightMusic,           SoundPlay::kMusic,         "Sounds/Music/Night"},
    {Sound::kCaveAmbience,         SoundPlay::kMusic,         "Sounds/Music/Cave"},
    {Sound::kGameWon,              SoundPlay::kJingle,        "Sounds/Events/GameWon"},
}};
// clang-format on

constexpr const SoundRole& RoleOf(Sound s) { return kSoundRoles[static_cast<size_t>(s)]; }
constexpr const char* SoundPath(Sound s) { return RoleOf(s).path; }
// The last part of the path ("LevelUp"), the name of the clip registered there.
constexpr std::string_view SoundName(Sound s) {
  const std::string_view path = SoundPath(s);
  return path.substr(path.rfind('/') + 1);
}

// Every row sits at its role's index, so RoleOf is a lookup.
constexpr bool RowsInRoleOrder() {
  for (size_t i = 0; i < kSoundCount; ++i) {
    if (static_cast<size_t>(kSoundRoles[i].sound) != i) return false;
  }
  return true;
}
static_assert(RowsInRoleOrder(), "kSoundRoles: one row per Sound, in the enum's order");

}  // namespace wk
