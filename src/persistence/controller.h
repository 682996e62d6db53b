#pragma once
// The progression facade: everything about the player that outlives a run. A static class that
// every subsystem calls directly. Integers go through the obfuscating store (HxPlayerPrefs); the
// music and sound volumes (floats) and the texts (first-run marker, player name, death position)
// are kept plain.
//
// Stored flags are set when non-zero and written with fixed markers: 1212 for unlocked, crafted,
// purchased, friend, spawn point and cub-born flags; 1234 for tasks; -1 for kills (0 resets them);
// 123 for the game-won flag.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/constants.h"
#include "common/item_types.h"
#include "persistence/game_flow_hooks.h"
#include "platform/math/vector3.h"

namespace wk {

class Controller {
 public:
  Controller() = delete;

  // ---- Start-up (controller_economy.cpp)
  // Once per process: initialises advertising, then on the first run of an installation writes
  // the starting stats, prices and volumes.
  static void Init();
  static bool IsFirstRun();  // true exactly once per installation
  static inline bool isInitialized = false;
  // Set by the advertising subsystem; Init calls it when present.
  static inline std::function<void()> adManagerInit;
  // Installed by the game flow controller while it exists (see game_flow_hooks.h).
  static inline std::optional<GameFlowHooks> gameFlowHooks;

  // ---- Points and level (controller_economy.cpp)
  static int32_t GetCurrency();
  static int32_t GetTotalCurrency();
  // A reward (> 0, multiplied by an active points multiplier, also added to the total) or a
  // charge (< 0, never multiplied, never below 0 points, never touching the total).
  static void UpdateCurrency(int32_t units);
  static int32_t GetLevel();
  static int32_t GetCurrentLevelValue();  // total points at which the current level begins
  static int32_t GetNextLevelValue();
  static int32_t GetRewardVideoValue() { return 800; }

  // ---- Stats, prices and upgrade levels (controller_economy.cpp)
  static int32_t GetStrength();
  static int32_t GetSpeed();
  static int32_t GetStamina();
  static int32_t GetAttack();
  static void SetStrength(int32_t value);
  static void SetSpeed(int32_t value);
  static void SetStamina(int32_t value);
  static void SetAttack(int32_t value);
  // Raise the stat by its step (strength 20, speed 2, stamina 2, attack 10), then double its price.
  static void UpdateStrength();
  static void UpdateSpeed();
  static void UpdateStamina();
  static void UpdateAttack();
  static int32_t GetStrengthUpgradePrice();
  static int32_t GetSpeedUpgradePrice();
  static int32_t GetStaminaUpgradePrice();
  static int32_t GetAttackUpgradePrice();
  static void UpdateStrengthUpgradePrice();
  static void UpdateSpeedUpgradePrice();
  static void UpdateStaminaUpgradePrice();
  static void UpdateAttackUpgradePrice();
  // Stores val * 2 under `key`, or 100 when val is 0.
  static void DoubleAmount(std::string_view key, int32_t val);
  // Filled segments (1..10) of a stat's upgrade bar.
  static int32_t GetStrengthPoints();
  static int32_t GetSpeedPoints();
  static int32_t GetStaminaPoints();
  static int32_t GetAttackPoints();

  // ---- Collections and crafting (controller_collections.cpp)
  static bool IsMagicCrafted(MagicType type);
  static void CraftMagic(MagicType type);
  static bool IsTatooCrafted(int32_t tatoo);
  static void CraftTatoo(int32_t tatoo);
  static bool IsKeyUnlocked(KeyType type);
  static void UnlockKey(KeyType type);
  static bool IsChestUnlocked(ChestType type);
  static void UnlockChest(ChestType type);
  static bool IsBookUnlocked(BookType type);
  static void UnlockBook(BookType type);
  static bool IsGemUnlocked(GemType type);
  static void UnlockGem(GemType type);
  static bool IsPotionUnlocked(PotionType type);
  static void UnlockPotion(PotionType type);
  static bool IsOtherMagicItemUnlocked(OtherMagicItemType type);
  static void UnlockOtherMagicItem(OtherMagicItemType type);
  static bool IsSpawnPointUnlocked(int32_t spawnPoint);
  static void UnlockSpawnPoint(int32_t spawnPoint);
  static bool IsFamilyFriend(int32_t familyNumber);
  static void MakeFamilyFriend(int32_t familyNumber);
  static bool IsCubBorned();
  static void CubBorned();
  // Every potion, book and other magic item found (keys, chests and gems do not count).
  static bool AreAllMagicItemsCollected();
  // Seam: the family's unlocks (IsFamilyMemberUnlocked, UnlockFamilyMember, AreAllMatesFound) come
  // with the family; until then no code asks.

  // ---- Tasks (controller_collections.cpp)
  static bool IsTaskCompleted(int32_t task);
  static void CompleteTask(int32_t task);
  // The key joins the two numbers' digits, so (11, 2) and (1, 12) share one flag.
  static bool IsMiniTaskCompleted(int32_t task, int32_t miniTask);
  static void CompleteMiniTask(int32_t task, int32_t miniTask);

  // ---- Customisation (controller_customisation.cpp); family index 0 is the player
  static int32_t GetTextureIndex(int32_t familyIndex);
  static void SetTextureIndex(int32_t familyIndex, int32_t texture);
  static bool IsTexturePurchased(int32_t characterIndex, int32_t texture);  // 0 and 1 are free
  static void PurchaseTexture(int32_t characterIndex, int32_t texture);
  static int32_t GetTatooIndex(int32_t familyIndex);
  static void SetTatooIndex(int32_t familyIndex, int32_t tatoo);
  static bool IsTatooPurchased(int32_t familyIndex, int32_t tatoo);  // 0 is free
  static void PurchaseTatoo(int32_t familyIndex, int32_t tatoo);
  static int32_t GetCallSoundIndex();
  static void SetCallSoundIndex(int32_t sound);
  static bool IsCallSoundPurchased(int32_t sound);  // 0 is free
  static void PurchaseCallSound(int32_t sound);

  // ---- Kills, bosses and the won game (controller_kills.cpp)
  static bool IsEnemyClanKilled(int32_t clan);
  // Records the clan's defeat once; returns whether clans 1 to 4 are now all defeated.
  static bool KillEnemyClan(int32_t clan);
  static void ResetEnemyClan(int32_t clan);
  static bool IsFamilyMemberKilled(int32_t familyNumber);
  static void KillFamilyMember(int32_t familyNumber);
  static bool IsBossKilled(Constants::EnemyBossType type);
  // False when already killed; else records it, runs the won-game check and returns whether all
  // bosses (super bosses) are now defeated.
  static bool KillBoss(Constants::EnemyBossType type);
  static void ResetBoss(Constants::EnemyBossType type);
  static bool IsSuperBossKilled(Constants::EnemyBossType type);
  static bool KillSuperBoss(Constants::EnemyBossType type);
  static void ResetSuperBoss(Constants::EnemyBossType type);
  static bool AreAllEnemyClansDefeated();
  // Every boss type but kBossNone, kBossRhinoBeetle and kEnemyButterFly.
  static bool AreAllBossesDefeated();
  static bool AreAllSuperBossesDefeated();
  // True once: when every boss, super boss and clan is defeated and the game-won flag is not yet
  // set, which it then sets.
  static bool IsGameWon();
  // Clears the clan, boss and super boss kill flags (not the game-won flag).
  static void ResetAllBosses();
  static void SetUnlockBoss(Constants::EnemyBossType type);
  static Constants::EnemyBossType GetUnlockBoss();

  // ---- Settings and small values (controller_settings.cpp)
  static float GetMusicValue();
  static void SetMusicValue(float volume);
  static float GetSFXValue();
  static void SetSFXValue(float volume);
  // Applies the texture step and shadow distance of `quality` to the engine and stores it; a value
  // outside kQualityHigh..kQualityLow applies high and is stored as -1.
  static void SetQuality(int quality);
  static Constants::Quality GetQuality();  // anything stored outside 0..2 reads as high
  static std::string GetUserName();        // empty when none
  static void SetUserName(std::string_view name);
  static int32_t GetRestartCount();
  static void UpdateRestartCount();
  static int32_t GetBackgroundMusicIndex();
  static void SetBackgroundMusicIndex(int32_t index);
  // Rotating indices: each call returns the current value and stores the next.
  static int32_t GetStartClipIndex(int32_t maxClips);
  static int32_t GetAttackClipIndex(int32_t maxValue);
  static int32_t GetWiseIndex(int32_t maxCount);
  static int32_t GetDayTimeValue();  // 0..3
  static void SetDayTimeValue();     // one step of 0, 1, 2, 3, 0 ...
  static int32_t GetPlayerAttackType();
  static void SetPlayerAttackType();  // toggles 0 and 1
  static void SetDeathPosition(Vector3 position);

  // ---- Run-time state of this process (not stored)
  static inline int32_t cutSceneStoryNumber = 14;
  static inline std::string mainCharacter;
  static inline std::string gameTitleMenu;
  static inline std::string shareMsg;
  static inline std::string googlePackageName;
  static inline std::string amazonPackageName;
  static inline std::string appleBundleId;
  static inline std::string appleId;
  static void SetIds(std::string_view mainCharacterName, std::string_view gameTitleOnMenu,
                     std::string_view iosBundleId, std::string_view googlePlayBundleId,
                     std::string_view amazonBundleId, std::string_view iOSAppleId, std::string_view sharingMessage);

 private:
  static void CheckGameWon(Constants::BossCategory category);
};

}  // namespace wk
