#pragma once
// The game's shared enumerations and tuning constants. Values are fixed: several are stored in
// preferences or sent on the wire as 32-bit integers.
#include <string_view>

namespace wk {

struct Constants {
  enum GameState {
    kGameStateNotStarted = 0,
    kGameStateStarted = 1,
    kGameStatePaused = 2,
    kGameStateEnded = 3,
    kGameStateWaiting = 4,  // declared, never entered
  };

  enum PlayerState {
    kPlayerIdle = 0,
    kPlayerWalking = 1,
    kPlayerRunning = 2,
    kPlayerJumpingUp = 3,    // never entered
    kPlayerJumpingDown = 4,  // never entered
    kPlayerJumping = 5,
    kPlayerAttacking = 6,
    kPlayerTakingDamage = 7,
    kPlayerDead = 8,
    kBreathFire = 9,
  };

  enum EnemyState {
    kEnemyFree = 0,
    kEnemyIdle = 1,
    kEnemyRunning = 2,
    kEnemyDead = 3,
    kEnemyChangingDirection = 4,
    kEnemyAttacking = 5,
    kEnemyChangingForcedDirection = 6,
    kEnemyEaten = 7,
    kEnemyRunAway = 8,
  };

  enum FamilyMemberState {
    kFamilyMemberIdle = 0,
    kFamilyMemberRunning = 1,
    kFamilyMemberDead = 2,
    kFamilyMemberAttacking = 3,
    kFamilyMemberRunningBack = 4,
    kFamilyMemberFree = 5,
    kFamilyMemberChangingDirection = 6,
    kFamilyMemberFollow = 7,
  };

  enum EnemyType { kEnemyNone = 0, kEnemyWater = 1, kEnemyLand = 2 };

  enum ExtraType {
    kExtraNone = 0,
    kExtraMate = 1,
    kExtraSpecialLion = 2,
    kExtraBabyPteranodon = 3,
    kExtraBabyFireAnt = 4,
    kExtraCount = 5,
  };

  enum EnemyBossType {
    kBossNone = 0,
    kBossSpider = 1,
    kBossPlantMonster = 2,
    kBossBee = 3,
    kBossDragonFly = 4,
    kBossRhinoBeetle = 5,
    kBossScorpion = 6,
    kBossAnt = 7,
    kEnemyButterFly = 8,
    kBossEagle = 9,
  };
  static constexpr int kEnemyBossTypeCount = 10;

  enum BossCategory { kBossNormal = 0, kBossSuper = 1 };

  enum HelpState { kHelpNoFamily = 0, kHelpNoEnemy = 1, kHelpOn = 2 };

  enum Quality { kQualityHigh = 0, kQualityMedium = 1, kQualityLow = 2 };

  enum CameraState { kCameraStarting = 0, kCameraBack = 1, kCameraTop = 2, kCameraRotating = 3 };

  enum EnemyTriggerType { kEnemyTriggerSmall = 0, kEnemyTriggerBig = 1 };

  // Run-time switches and multipliers shared by several subsystems.
  static inline bool canAttack = true;
  static inline float maxHealthMult = 1.8f;  // replaced by the variant record at start-up

  // The value names, as used in reports and preference keys.
  static std::string_view Name(GameState v);
  static std::string_view Name(PlayerState v);
  static std::string_view Name(EnemyState v);
  static std::string_view Name(EnemyBossType v);
};

// Why the gameplay scene is being reloaded.
enum class RestartType { kNone = 0, kOffline = 1, kBattles = 2, kMoreGames = 3 };

enum class MagicType {
  kFireball = 0,
  kLightening = 1,
  kIceBall = 2,
  kInvincibility = 3,
  kHealth = 4,
  kPlasma = 5,
  kPoison = 6,
  kSuper = 7,
};
inline constexpr int kMagicTypeCount = 8;
std::string_view MagicTypeName(MagicType t);  // "kFireball", ... (forms preference keys)

// The creature variant of the build; each value's name is the resource folder of its player.
enum class ReskinGameType {
  Amberfall = 0,
  Brackenmoor = 1,
  Cinderhollow = 2,
  Duskwater = 3,
  Emberpeak = 4,
  Frostvale = 5,
};
inline constexpr int kReskinGameTypeCount = 6;
std::string_view ReskinGameTypeName(ReskinGameType t);
// Returns false when `name` is not one of the six variant names.
bool ParseReskinGameType(std::string_view name, ReskinGameType& out);

}  // namespace wk
