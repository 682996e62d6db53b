#pragma once
// Resource paths of every sound clip the game loads. Folders hold numbered clips
// ("Sounds/Call/Player-Call-Sound_3"); a clip's name is the last part of its path.
namespace wk::content::sound_paths {

// ---- The creature (loaded by the player by these paths)
inline constexpr const char* kStartFolder = "Sounds/Start";    // Player-Start1 …
inline constexpr const char* kCallFolder = "Sounds/Call";      // Player-Call-Sound_1 …
inline constexpr const char* kAttackFolder = "Sounds/Attack";  // Player-Attack1 …
inline constexpr const char* kPlayerRunning = "Sounds/PlayerRunning";
inline constexpr const char* kPlayerDeath = "Sounds/Player-Death";
inline constexpr const char* kPlayerJump = "Sounds/Player-Jump";
inline constexpr const char* kPlayerFlying = "Sounds/Player-Flying";
inline constexpr const char* kPlayerSwim = "Sounds/Player-Swim";
inline constexpr const char* kPlayerEat = "Sounds/Player-Eat-Sound";
inline constexpr const char* kPlayerFoodPickup = "Sounds/Player-Food-Pickup";
inline constexpr const char* kPlayerFoodDrop = "Sounds/Player-Food-Drop";
inline constexpr const char* kPlayerFire = "Sounds/Player-Fire-Sound";

inline constexpr const char* kStartClipPrefix = "Player-Start";
inline constexpr const char* kCallClipPrefix = "Player-Call-Sound_";
inline constexpr const char* kAttackClipPrefix = "Player-Attack";
inline constexpr int kStartClipCount = 4;
inline constexpr int kCallClipCount = 10;
inline constexpr int kAttackClipCount = 3;

// ---- Music
inline constexpr const char* kMenuMusic = "Sounds/Menu-Music";
inline constexpr const char* kBattleArenaMusic = "Sounds/Battle-Arena-Music1";
inline constexpr const char* kDayMusicFolder = "Sounds/Music/Day";  // Day-Music_1 …
inline constexpr const char* kDayMusicPrefix = "Day-Music_";
inline constexpr int kDayMusicCount = 3;
inline constexpr const char* kNightMusic = "Sounds/Music/Night";
inline constexpr const char* kCaveAmbience = "Sounds/Music/Cave";

// ---- Run events
inline constexpr const char* kBattleStart = "Sounds/Events/BattleStart";
inline constexpr const char* kGameOver = "Sounds/Events/GameOver";
inline constexpr const char* kBoss = "Sounds/Events/Boss";
inline constexpr const char* kLevelUp = "Sounds/Events/LevelUp";
inline constexpr const char* kBossDefeat = "Sounds/Events/BossDefeat";
inline constexpr const char* kClanBossDefeat = "Sounds/Events/ClanBossDefeat";
inline constexpr const char* kAllBossesDefeat = "Sounds/Events/AllBossesDefeat";
inline constexpr const char* kAllSuperBossesDefeat = "Sounds/Events/AllSuperBossesDefeat";
inline constexpr const char* kGameWon = "Sounds/Events/GameWon";
inline constexpr const char* kClanFound = "Sounds/Events/ClanFound";
inline constexpr const char* kPartComplete = "Sounds/Events/PartComplete";
inline constexpr const char* kInvasion = "Sounds/Events/Invasion";
inline constexpr const char* kStoryPart1Complete = "Sounds/Events/StoryPart1Complete";
inline constexpr const char* kAmbush = "Sounds/Events/Ambush";

// ---- The creature's deeds heard through the sound manager
inline constexpr const char* kEat = "Sounds/Actions/Eat";
inline constexpr const char* kLowEnergy = "Sounds/Actions/LowEnergy";
inline constexpr const char* kTask = "Sounds/Actions/Task";
inline constexpr const char* kLogTouch = "Sounds/Actions/LogTouch";
inline constexpr const char* kDrink = "Sounds/Actions/Drink";
inline constexpr const char* kBossAttack = "Sounds/Actions/BossAttack";
inline constexpr const char* kMushroom = "Sounds/Actions/Mushroom";
inline constexpr const char* kInvincibility = "Sounds/Actions/Invincibility";
inline constexpr const char* kHealthRecharge = "Sounds/Actions/HealthRecharge";
inline constexpr const char* kHealthRefill = "Sounds/Actions/HealthRefill";
inline constexpr const char* kFoodEaten = "Sounds/Actions/FoodEaten";

// ---- Family
inline constexpr const char* kClanCall = "Sounds/Family/ClanCall";
inline constexpr const char* kCubBorn = "Sounds/Family/CubBorn";
inline constexpr const char* kCubPlay = "Sounds/Family/CubPlay";

// ---- Quests and collectibles
inline constexpr const char* kQuest = "Sounds/Quest/Quest";
inline constexpr const char* kNewQuest = "Sounds/Quest/NewQuest";
inline constexpr const char* kOtherMagicItem = "Sounds/Quest/OtherMagicItem";
inline constexpr const char* kBook = "Sounds/Quest/Book";
inline constexpr const char* kPotion = "Sounds/Quest/Potion";
inline constexpr const char* kNymph = "Sounds/Quest/Nymph";
inline constexpr const char* kGemFound = "Sounds/Quest/GemFound";
inline constexpr const char* kChest = "Sounds/Quest/Chest";
inline constexpr const char* kWizard = "Sounds/Quest/Wizard";

// ---- Interface
inline constexpr const char* kButtonClick = "Sounds/UI/ButtonClick";
inline constexpr const char* kCraftButton = "Sounds/UI/CraftButton";
inline constexpr const char* kUpgrade = "Sounds/UI/Upgrade";
inline constexpr const char* kNewItemPurchase = "Sounds/UI/NewItemPurchase";
inline constexpr const char* kMagicPurchase = "Sounds/UI/MagicPurchase";
inline constexpr const char* kTouchQuestionMark = "Sounds/UI/TouchQuestionMark";

// ---- Online matches
inline constexpr const char* kMultiplayerWin = "Sounds/Multiplayer/Win";
inline constexpr const char* kMultiplayerLose = "Sounds/Multiplayer/Lose";
inline constexpr const char* kMultiplayerKill = "Sounds/Multiplayer/Kill";

// ---- Enemies (bite, death, hurt, and the roar when first provoked)
inline constexpr const char* kEnemyAttack = "Sounds/Enemy/Attack";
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
inline constexpr const char* kBonfireLoop = "Sounds/World/BonfireLoop";

}  // namespace wk::content::sound_paths
