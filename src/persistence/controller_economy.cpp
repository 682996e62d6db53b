// Start-up, points, level, stats and prices.
#include <algorithm>
#include <cmath>

#include "persistence/controller.h"
#include "persistence/controller_markers.h"
#include "persistence/points_multiplier_controller.h"

namespace wk {
namespace {
using namespace controller_detail;

constexpr const char* kCurrencyKey = "Mlksdlasksalklk";
constexpr const char* kTotalCurrencyKey = "Tkasldasjdasj";
constexpr const char* kStrengthKey = "Sqwedas";
constexpr const char* kSpeedKey = "Spdddasdsadas";
constexpr const char* kStaminaKey = "St;sadlwpadoasp";
constexpr const char* kAttackKey = "AKldkasldkasldkwlke";
constexpr const char* kStrengthPriceKey = "Spdasl;dsalksadkl";
constexpr const char* kSpeedPriceKey = "St;dsalksadkl";
constexpr const char* kStaminaPriceKey = "Sm;dsalksadkl";
constexpr const char* kAttackPriceKey = "AGDLalsk-popo";
constexpr const char* kFirstRunKey = "Frjasdksajdaskjkj";
constexpr const char* kFirstRunText = "asdlsdkasdsa";

constexpr int32_t kBaseStrength = 700, kStrengthStep = 20;
constexpr int32_t kBaseSpeed = 10, kSpeedStep = 2;
constexpr int32_t kBaseStamina = 10, kStaminaStep = 2;
constexpr int32_t kBaseAttack = 44, kAttackStep = 10;
constexpr int32_t kFirstPrice = 100;
constexpr int32_t kUpgradeLevels = 10;
constexpr float kFirstRunMusic = 0.8f;
constexpr float kFirstRunSfx = 1.0f;
// The level curve: a level L begins at L^1.3 * 1000 total points, computed in single precision.
constexpr float kLevelScale = 1000.0f;
constexpr float kLevelExponent = 1.3f;
// This is 1 / 1.3 in single precision. It has to change together with kLevelExponent, or GetLevel
// and LevelStart would follow different curves.
constexpr float kInverseLevelExponent = 0.7692308f;

// Turns a stat into an upgrade level from 1 to 10. Strength 700 gives 1, 720 gives 2, and 880
// gives (880 - 700) / 20 + 1 = 10, where it stays for higher values. A stat still at 0 falls below
// 1 and is clamped up. The 64-bit subtraction cannot overflow for extreme stored values.
int32_t UpgradeLevel(int32_t stat, int32_t base, int32_t step) {
  int64_t level = (int64_t{stat} - base) / step + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(level, 1, kUpgradeLevels));
}

// Level 1 starts at 1000 points and level 2 at 2462, since 2^1.3 is about 2.462.
int32_t LevelStart(int32_t level) {
  return static_cast<int32_t>(std::floor(std::pow(static_cast<float>(level), kLevelExponent) * kLevelScale));
}

}  // namespace

void Controller::Init() {
  if (isInitialized) return;
  // Set before adManagerInit runs, so a call back into Init from there returns at once.
  isInitialized = true;
  if (adManagerInit) adManagerInit();
  // The ad manager hook above runs on later starts too, but the seeding below must happen once per
  // save: repeating it would reset bought stats to their base and double the prices.
  if (!IsFirstRun()) return;
  SetStrength(kBaseStrength);
  SetSpeed(kBaseSpeed);
  SetStamina(kBaseStamina);
  SetAttack(kBaseAttack);
  // With no price stored yet, each of these calls writes the first price of 100.
  UpdateSpeedUpgradePrice();
  UpdateStrengthUpgradePrice();
  UpdateStaminaUpgradePrice();
  UpdateAttackUpgradePrice();
  SetMusicValue(kFirstRunMusic);
  SetSFXValue(kFirstRunSfx);
}

// Asking also records the answer: the first call stores the marker text and returns true, and
// later calls return false. A call made ahead of Init would therefore use up the first run and
// leave the stats unseeded.
bool Controller::IsFirstRun() {
  if (!HxPlayerPrefs::GetString(kFirstRunKey).empty()) return false;
  HxPlayerPrefs::SetString(kFirstRunKey, kFirstRunText);
  return true;
}

int32_t Controller::GetCurrency() { return HxPlayerPrefs::GetInt(kCurrencyKey); }
int32_t Controller::GetTotalCurrency() { return HxPlayerPrefs::GetInt(kTotalCurrencyKey); }

// Positive units are earnings and negative units are spending. With a multiplier of 2, earning 150
// on a balance of 50 gives 350 and adds 300 to the lifetime total. Spending 400 from 350 leaves 0,
// not -50, and does not touch the total.
void Controller::UpdateCurrency(int32_t units) {
  int64_t change = units;
  if (change > 0) {
    int32_t multiplier = PointsMultiplierController::GetMultiplier();
    // GetMultiplier returns -1 when no bonus is running, so the factor applies only above 1.
    if (multiplier > 1) change *= multiplier;
  }
  int64_t current = static_cast<int64_t>(GetCurrency()) + change;
  HxPlayerPrefs::SetInt(kCurrencyKey, current < 0 ? 0 : Saturate(current));
  // The total only grows, which means spending points cannot lower the level GetLevel derives from
  // it.
  if (change > 0) HxPlayerPrefs::SetInt(kTotalCurrencyKey, Saturate(int64_t{GetTotalCurrency()} + change));
}

// Inverts the level curve: 5000 points give 5^0.769, about 3.45, so level 3, which runs from 4171
// up to level 4 at 6062. Below 1000 points the level is 0.
int32_t Controller::GetLevel() {
  int32_t total = GetTotalCurrency();
  if (total <= 0) return 0;
  float level = std::floor(std::pow(static_cast<float>(total) / kLevelScale, kInverseLevelExponent));
  return static_cast<int32_t>(level);
}

int32_t Controller::GetCurrentLevelValue() { return LevelStart(GetLevel()); }
int32_t Controller::GetNextLevelValue() { return LevelStart(GetLevel() + 1); }

int32_t Controller::GetStrength() { return HxPlayerPrefs::GetInt(kStrengthKey); }
int32_t Controller::GetSpeed() { return HxPlayerPrefs::GetInt(kSpeedKey); }
int32_t Controller::GetStamina() { return HxPlayerPrefs::GetInt(kStaminaKey); }
int32_t Controller::GetAttack() { return HxPlayerPrefs::GetInt(kAttackKey); }
void Controller::SetStrength(int32_t value) { HxPlayerPrefs::SetInt(kStrengthKey, value); }
void Controller::SetSpeed(int32_t value) { HxPlayerPrefs::SetInt(kSpeedKey, value); }
void Controller::SetStamina(int32_t value) { HxPlayerPrefs::SetInt(kStaminaKey, value); }
void Controller::SetAttack(int32_t value) { HxPlayerPrefs::SetInt(kAttackKey, value); }

// Raises the stat one step and then doubles the price of the next step: the first upgrade takes
// strength from 700 to 720 and its price from 100 to 200. No points are deducted here. The other
// three Update methods work alike with their own steps.
void Controller::UpdateStrength() {
  SetStrength(Saturate(int64_t{GetStrength()} + kStrengthStep));
  UpdateStrengthUpgradePrice();
}
void Controller::UpdateSpeed() {
  SetSpeed(Saturate(int64_t{GetSpeed()} + kSpeedStep));
  UpdateSpeedUpgradePrice();
}
void Controller::UpdateStamina() {
  SetStamina(Saturate(int64_t{GetStamina()} + kStaminaStep));
  UpdateStaminaUpgradePrice();
}
void Controller::UpdateAttack() {
  SetAttack(Saturate(int64_t{GetAttack()} + kAttackStep));
  UpdateAttackUpgradePrice();
}

int32_t Controller::GetStrengthUpgradePrice() { return HxPlayerPrefs::GetInt(kStrengthPriceKey); }
int32_t Controller::GetSpeedUpgradePrice() { return HxPlayerPrefs::GetInt(kSpeedPriceKey); }
int32_t Controller::GetStaminaUpgradePrice() { return HxPlayerPrefs::GetInt(kStaminaPriceKey); }
int32_t Controller::GetAttackUpgradePrice() { return HxPlayerPrefs::GetInt(kAttackPriceKey); }
void Controller::UpdateStrengthUpgradePrice() { DoubleAmount(kStrengthPriceKey, GetStrengthUpgradePrice()); }
void Controller::UpdateSpeedUpgradePrice() { DoubleAmount(kSpeedPriceKey, GetSpeedUpgradePrice()); }
void Controller::UpdateStaminaUpgradePrice() { DoubleAmount(kStaminaPriceKey, GetStaminaUpgradePrice()); }
void Controller::UpdateAttackUpgradePrice() { DoubleAmount(kAttackPriceKey, GetAttackUpgradePrice()); }

// A stored 0 means no price yet and becomes 100; after that the price runs 200, 400, 800 and so
// on. The doubling is done in 64 bits and stops at the largest int32_t, so a price cannot turn
// negative.
void Controller::DoubleAmount(std::string_view key, int32_t val) {
  HxPlayerPrefs::SetInt(key, val == 0 ? kFirstPrice : Saturate(int64_t{val} * 2));
}

int32_t Controller::GetStrengthPoints() { return UpgradeLevel(GetStrength(), kBaseStrength, kStrengthStep); }
int32_t Controller::GetSpeedPoints() { return UpgradeLevel(GetSpeed(), kBaseSpeed, kSpeedStep); }
int32_t Controller::GetStaminaPoints() { return UpgradeLevel(GetStamina(), kBaseStamina, kStaminaStep); }
int32_t Controller::GetAttackPoints() { return UpgradeLevel(GetAttack(), kBaseAttack, kAttackStep); }

}  // namespace wk
