// Kill flags of clans, family members, bosses and super bosses; the won game.
#include "persistence/controller.h"
#include "persistence/controller_markers.h"
#include "persistence/string_hash.h"

namespace wk {
namespace {
using namespace controller_detail;

constexpr const char* kClanPrefix = "ECLdklasdklakalsdklasdkasldkl";
constexpr const char* kFamilyKilledPrefix = "fDDLKSalsdalsk";
constexpr const char* kBossPrefix = "MzPq9TcuvnaWrbyy#$!%&!%-";
constexpr const char* kSuperBossPrefix = "SBKDLKao2pe12op21pwqoeqqWEQWOpoppo_";
constexpr const char* kGameWonKey = "GEWLEKW";
constexpr const char* kUnlockBossKey = "UBKLkald0e021";
constexpr int32_t kFirstClan = 1;
constexpr int32_t kLastClan = 4;
constexpr float kTipSeconds = 3.0f;
constexpr const char* kAllBossesTip = "所有的老板都被打败了！";
constexpr const char* kAllSuperBossesTip = "所有超级老板都被打败了！";

// The prefix, its own hash, then the number written twice: clan 2 ends in "22".
std::string NumberedKillKey(std::string_view prefix, int32_t n) {
  std::string digits = std::to_string(n);
  return std::string(prefix) + std::to_string(StringHash(prefix)) + digits + digits;
}

// Unlike the numbered keys, this one uses the boss's name, and the hash covers prefix and name
// together. A changed name, prefix or StringHash result would orphan kills already saved.
std::string BossKey(std::string_view prefix, Constants::EnemyBossType type) {
  std::string q = std::string(prefix) + std::string(Constants::Name(type));
  return q + std::to_string(StringHash(q));
}

// These three types are left out of the completion test, so their flags can be stored without
// holding up or helping a full set.
bool CountsForAllBosses(int type) {
  return type != Constants::kBossNone && type != Constants::kBossRhinoBeetle && type != Constants::kEnemyButterFly;
}

// One unset flag among the counted types is enough to fail; the prefix selects the normal or the
// super set.
bool AllKilled(std::string_view prefix) {
  for (int t = 0; t < Constants::kEnemyBossTypeCount; ++t) {
    if (CountsForAllBosses(t) && !IsFlagSet(BossKey(prefix, static_cast<Constants::EnemyBossType>(t)))) return false;
  }
  return true;
}

}  // namespace

bool Controller::IsEnemyClanKilled(int32_t clan) { return IsFlagSet(NumberedKillKey(kClanPrefix, clan)); }

// Returns whether the whole set of clans is now down, also when this clan was killed before. That
// differs from KillBoss, which returns false for a repeat.
bool Controller::KillEnemyClan(int32_t clan) {
  if (!IsEnemyClanKilled(clan)) HxPlayerPrefs::SetInt(NumberedKillKey(kClanPrefix, clan), kKilledMarker);
  return AreAllEnemyClansDefeated();
}

// Writes 0 instead of deleting the key; IsFlagSet treats both the same.
void Controller::ResetEnemyClan(int32_t clan) { HxPlayerPrefs::SetInt(NumberedKillKey(kClanPrefix, clan), kClearedMarker); }

bool Controller::IsFamilyMemberKilled(int32_t familyNumber) {
  return IsFlagSet(NumberedKillKey(kFamilyKilledPrefix, familyNumber));
}

void Controller::KillFamilyMember(int32_t familyNumber) {
  if (!IsFamilyMemberKilled(familyNumber)) {
    HxPlayerPrefs::SetInt(NumberedKillKey(kFamilyKilledPrefix, familyNumber), kKilledMarker);
  }
}

bool Controller::IsBossKilled(Constants::EnemyBossType type) { return IsFlagSet(BossKey(kBossPrefix, type)); }

bool Controller::KillBoss(Constants::EnemyBossType type) {
  // A repeated kill ends here, so the sound, tip and win alert are not triggered again by the same
  // boss.
  if (IsBossKilled(type)) return false;
  HxPlayerPrefs::SetInt(BossKey(kBossPrefix, type), kKilledMarker);
  // The flag has to be stored first, because CheckGameWon rereads the flags and would otherwise
  // miss the boss that completes the set.
  CheckGameWon(Constants::kBossNormal);
  return AreAllBossesDefeated();
}

void Controller::ResetBoss(Constants::EnemyBossType type) { HxPlayerPrefs::SetInt(BossKey(kBossPrefix, type), kClearedMarker); }

bool Controller::IsSuperBossKilled(Constants::EnemyBossType type) { return IsFlagSet(BossKey(kSuperBossPrefix, type)); }

bool Controller::KillSuperBoss(Constants::EnemyBossType type) {
  if (IsSuperBossKilled(type)) return false;
  // Same order as in KillBoss: store the flag, then let CheckGameWon read the super set.
  HxPlayerPrefs::SetInt(BossKey(kSuperBossPrefix, type), kKilledMarker);
  CheckGameWon(Constants::kBossSuper);
  return AreAllSuperBossesDefeated();
}

void Controller::ResetSuperBoss(Constants::EnemyBossType type) {
  HxPlayerPrefs::SetInt(BossKey(kSuperBossPrefix, type), kClearedMarker);
}

// Clans are numbered from 1 to 4 inclusive, not from 0.
bool Controller::AreAllEnemyClansDefeated() {
  for (int32_t clan = kFirstClan; clan <= kLastClan; ++clan) {
    if (!IsEnemyClanKilled(clan)) return false;
  }
  return true;
}

bool Controller::AreAllBossesDefeated() { return AllKilled(kBossPrefix); }
bool Controller::AreAllSuperBossesDefeated() { return AllKilled(kSuperBossPrefix); }

// This query also writes. It returns true once, when bosses, super bosses and clans are all down
// and the win has not been recorded, and then stores the marker so that later calls return false.
// Code that only wants to look would use up the win. ResetAllBosses does not clear the marker.
bool Controller::IsGameWon() {
  if (!AreAllBossesDefeated() || !AreAllSuperBossesDefeated() || !AreAllEnemyClansDefeated()) return false;
  if (IsFlagSet(kGameWonKey)) return false;
  HxPlayerPrefs::SetInt(kGameWonKey, kGameWonMarker);
  return true;
}

void Controller::CheckGameWon(Constants::BossCategory category) {
  if (!gameFlowHooks) return;  // no game flow controller in this scene
  const GameFlowHooks hooks = *gameFlowHooks;  // a hook may uninstall the hooks while it runs
  bool normal = category == Constants::kBossNormal;
  // Only the set of the boss just killed is tested, so finishing the super bosses does not replay
  // the tip for the normal ones.
  if (normal ? AreAllBossesDefeated() : AreAllSuperBossesDefeated()) {
    if (hooks.playAllBossesDefeatedSound) hooks.playAllBossesDefeatedSound();
    if (hooks.showTipText) hooks.showTipText(normal ? kAllBossesTip : kAllSuperBossesTip, kTipSeconds);
  }
  // IsGameWon stands on the left so that the win is recorded even when the alert hook is empty.
  if (IsGameWon() && hooks.showGameWonAlert) hooks.showGameWonAlert();
}

void Controller::ResetAllBosses() {
  for (int32_t clan = kFirstClan; clan <= kLastClan; ++clan) ResetEnemyClan(clan);
  // Runs over the full range of types, including those CountsForAllBosses skips, so no kill flag
  // of either set stays behind.
  for (int t = 0; t < Constants::kEnemyBossTypeCount; ++t) {
    ResetBoss(static_cast<Constants::EnemyBossType>(t));
    ResetSuperBoss(static_cast<Constants::EnemyBossType>(t));
  }
}

// One key holds a single type, so each call replaces the previous one.
void Controller::SetUnlockBoss(Constants::EnemyBossType type) { HxPlayerPrefs::SetInt(kUnlockBossKey, type); }

// A number outside the enum's range becomes kBossNone before the cast, so callers do not receive a
// value without an enumerator. A missing entry reads as 0 and yields the type with that number.
Constants::EnemyBossType Controller::GetUnlockBoss() {
  int32_t stored = HxPlayerPrefs::GetInt(kUnlockBossKey);
  bool known = stored >= 0 && stored < Constants::kEnemyBossTypeCount;
  return known ? static_cast<Constants::EnemyBossType>(stored) : Constants::kBossNone;
}

}  // namespace wk
