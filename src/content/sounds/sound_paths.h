/*
 * Holds resource paths as compile-time constants shared by the code that makes clips and the code
 * that looks them up. A path is either written out here or taken through SoundPath from the role
 * table. Numbered clips are put together from a folder, a prefix and a number, as MusicRecipes
 * does for the day music. A path is also the cache key in sound_registration.cpp, so two recipes
 * with the same path would share the clip made first. Its last part becomes the clip's name, which
 * seeds the noise in RenderSound, so renaming a clip changes its noisy layers.
 */
#pragma once
// Resource paths of every sound clip the game loads. Folders hold numbered clips
// ("Sounds/Call/Player-Call-Sound_3"); a clip's name is the last part of its path. The sound
// manager's roles are named here after their rows of the role table (camera_audio/sound_roles.h),
// where their paths are written.
#include "camera_audio/sound_roles.h"

namespace wk::content::sound_paths {

// ---- The creature (loaded by the player by these paths)
inline constexpr const char* kStartFolder = "Sounds/Start";    // Player-Start1 …
// WireSoundManager loads the clips found under this folder into the manager's call clips, and
// reports the folder itself as missing when there are none.
inline constexpr const char* kCallFolder = "Sounds/Call";      // Player-Call-Sound_1 …
inline constexpr const char* kAttackFolder = "Sounds/Attack";  // Player-Attack1 …
inline constexpr const char* kPlayerRunning = "Sounds/PlayerRunning";
inline constexpr const char* kPlayerDeath = "Sounds/Player-Death";
inline constexpr const char* kPlayerJump = "Sounds/Player-Jump";
inline constexpr const char* kPlayerFlying = "Sounds/Player-Flying";
inline constexpr const char* kPlayerSwim = "Sounds/Player-Swim";
// A separate constant from kEat below, whose path comes from the role table; changing one does not
// change the other.
inline constexpr const char* kPlayerEat = "Sounds/Player-Eat-Sound";
inline constexpr const char* kPlayerFoodPickup = "Sounds/Player-Food-Pickup";
inline constexpr const char* kPlayerFoodDrop = "Sounds/Player-Food-Drop";
inline constexpr const char* kPlayerFire = "Sounds/Player-Fire-Sound";

inline constexpr const char* kStartClipPrefix = "Player-Start";
// The trailing underscore is part of the prefix, since the clip's number follows directly.
// LoadNumbered passes the prefix on to order the calls by number, where plain text order would put
// 10 before 2.
inline constexpr const char* kCallClipPrefix = "Player-Call-Sound_";
inline constexpr const char* kAttackClipPrefix = "Player-Attack";
inline constexpr int kStartClipCount = 4;
// LoadNumbered does not read this count; it takes whatever clips the folder holds.
inline constexpr int kCallClipCount = 10;
inline constexpr int kAttackClipCount = 3;

// ---- Music
inline constexpr const char* kMenuMusic = SoundPath(Sound::kMenuMusic);
// The 1 is a fixed part of the name, with no prefix and count as for the day music. MusicRecipes
// gives this track drums, so the name also seeds their noise.
inline constexpr const char* kBattleArenaMusic = "Sounds/Battle-Arena-Music1";
// Has no trailing slash; MusicRecipes adds one between the folder and the prefix, giving
// Sounds/Music/Day/Day-Music_1 for the first track.
inline constexpr const char* kDayMusicFolder = "Sounds/Music/Day";  // Day-Music_1 …
inline constexpr const char* kDayMusicPrefix = "Day-Music_";
// Sizes the style array in MusicRecipes as well as its loop, so a higher count needs another style
// there.
inline constexpr int kDayMusicCount = 3;
// The recipe is registered under this path and WireSoundManager looks clips up by the table's own
// paths, so taking it from the table keeps the two in step.
inline constexpr const char* kNightMusic = SoundPath(Sound::kNightMusic);
inline constexpr const char* kCaveAmbience = SoundPath(Sound::kCaveAmbience);

// ---- Run events
inline constexpr const char* kBattleStart = SoundPath(Sound::kBattleStart);
// SoundPath has to be usable at compile time for these constants to build, so a lookup that needs
// run-time work cannot go into it.
inline constexpr const char* kGameOver = SoundPath(Sound::kGameOver);
inline constexpr const char* kBoss = SoundPath(Sound::kBoss);
inline constexpr const char* kLevelUp = SoundPath(Sound::kLevelUp);
inline constexpr const char* kBossDefeat = SoundPath(Sound::kBossDefeat);
inline constexpr const char* kClanBossDefeat = SoundPath(Sound::kClanBossDefeat);
inline constexpr const char* kAllBossesDefeat = SoundPath(Sound::kAllBossesDefeat);
inline constexpr const char* kAllSuperBossesDefeat = SoundPath(Sound::kAllSuperBossesDefeat);
inline constexpr const char* kGameWon = SoundPath(Sound::kGameWon);
inline constexpr const char* kClanFound = SoundPath(Sound::kClanFound);
inline constexpr const char* kPartComplete = SoundPath(Sound::kPartComplete);
inline constexpr const char* kInvasion = SoundPath(Sound::kInvasion);
inline constexpr const char* kStoryPart1Complete = SoundPath(Sound::kStoryPart1Complete);
inline constexpr const char* kAmbush = SoundPath(Sound::kAmbush);

// ---- The creature's deeds heard through the sound manager
inline constexpr const char* kEat = SoundPath(Sound::kEat);
inline constexpr const char* kLowEnergy = SoundPath(Sound::kLowEnergy);
inline constexpr const char* kTask = SoundPath(Sound::kTask);
inline constexpr const char* kLogTouch = SoundPath(Sound::kLogTouch);
inline constexpr const char* kDrink = SoundPath(Sound::kDrink);
inline constexpr const char* kBossAttack = SoundPath(Sound::kBossAttack);
inline constexpr const char* kMushroom = SoundPath(Sound::kMushroom);
inline constexpr const char* kInvincibility = SoundPath(Sound::kInvincibility);
inline constexpr const char* kHealthRecharge = SoundPath(Sound::kHealthRecharge);
inline constexpr const char* kHealthRefill = SoundPath(Sound::kHealthRefill);
inline constexpr const char* kFoodEaten = SoundPath(Sound::kFoodEaten);

// ---- Family
inline constexpr const char* kClanCall = SoundPath(Sound::kClanCall);
inline constexpr const char* kCubBorn = SoundPath(Sound::kCubBorn);
inline constexpr const char* kCubPlay = SoundPath(Sound::kCubPlay);

// ---- Quests and collectibles
inline constexpr const char* kQuest = SoundPath(Sound::kQuest);
inline constexpr const char* kNewQuest = SoundPath(Sound::kNewQuest);
inline constexpr const char* kOtherMagicItem = SoundPath(Sound::kOtherMagicItem);
inline constexpr const char* kBook = SoundPath(Sound::kBook);
inline constexpr const char* kPotion = SoundPath(Sound::kPotion);
inline constexpr const char* kNymph = SoundPath(Sound::kNymph);
inline constexpr const char* kGemFound = SoundPath(Sound::kGemFound);
inline constexpr const char* kChest = SoundPath(Sound::kChest);
inline constexpr const char* kWizard = SoundPath(Sound::kWizard);

// ---- Interface
inline constexpr const char* kButtonClick = SoundPath(Sound::kButtonClick);
inline constexpr const char* kCraftButton = SoundPath(Sound::kCraftButton);
inline constexpr const char* kUpgrade = SoundPath(Sound::kUpgrade);
inline constexpr const char* kNewItemPurchase = SoundPath(Sound::kNewItemPurchase);
inline constexpr const char* kMagicPurchase = SoundPath(Sound::kMagicPurchase);
inline constexpr const char* kTouchQuestionMark = SoundPath(Sound::kTouchQuestionMark);

// ---- Online matches
inline constexpr const char* kMultiplayerWin = SoundPath(Sound::kMultiplayerWin);
inline constexpr const char* kMultiplayerLose = SoundPath(Sound::kMultiplayerLose);
inline constexpr const char* kMultiplayerKill = SoundPath(Sound::kMultiplayerKill);

// ---- Enemies (bite, death, hurt, and the roar when first provoked)
inline constexpr const char* kEnemyAttack = "Sounds/Enemy/Attack";
// WireSoundManager reads none of the enemy constants; it walks the role table and the two numbered
// folders.
inline constexpr const char* kEnemyDeath = "Sounds/Enemy/Death";
inline constexpr const char* kEnemyHurt = "Sounds/Enemy/Hurt";
inline constexpr const char* kEnemyRoar = "Sounds/Enemy/Roar";
inline constexpr const char* kEnemySpit = "Sounds/Enemy/Spit";

// ---- Battles mode one-shots
inline constexpr const char* kBattleEnemiesIncoming = "Sounds/Battles/EnemiesIncoming";
inline constexpr const char* kBattleOutOfTime = "Sounds/Battles/OutOfTime";
inline constexpr const char* kBattleYouWon = "Sounds/Battles/YouWon";
inline constexpr const char* kBattleYouLost = "Sounds/Battles/YouLost";

// ---- World objects
inline constexpr const char* kBonfireStart = "Sounds/World/BonfireStart";
// A clip apart from BonfireStart, so each needs a recipe and a registration of its own.
inline constexpr const char* kBonfireLoop = "Sounds/World/BonfireLoop";

}  // namespace wk::content::sound_paths
