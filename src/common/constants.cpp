/*
 * Turns enumeration values into their names through tables indexed by the numeric value, and turns
 * a variant name back into its value. The name functions each pass their own table to one
 * bounds-checked lookup, so a value outside the table reads as "unknown". The results are views of
 * string literals, which stay valid for the whole run and need no copy.
 */
#include "common/constants.h"

#include <array>

namespace wk {
namespace {
// N is deduced from the table, so the bound follows its length: with 5 names, 4 gives the last
// one, while 5 and -1 both give "unknown".
template <size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int v) {
  return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : std::string_view("unknown");
}
}  // namespace

std::string_view Constants::Name(GameState v) {
  // Position is meaning here: entry 3 must be the name of value 3. A new state needs its entry at
  // its own index and a larger array size.
  static constexpr std::array<std::string_view, 5> names = {"kGameStateNotStarted", "kGameStateStarted",
                                                             "kGameStatePaused", "kGameStateEnded",
                                                             "kGameStateWaiting"};
  return Lookup(names, v);
}

std::string_view Constants::Name(PlayerState v) {
  static constexpr std::array<std::string_view, 10> names = {
      "kPlayerIdle",        "kPlayerWalking", "kPlayerRunning",      "kPlayerJumpingUp", "kPlayerJumpingDown",
      "kPlayerJumping",     "kPlayerAttacking", "kPlayerTakingDamage", "kPlayerDead",      "kBreathFire"};
  return Lookup(names, v);
}

std::string_view Constants::Name(EnemyState v) {
  static constexpr std::array<std::string_view, 9> names = {"kEnemyFree",
                                                            "kEnemyIdle",
                                                            "kEnemyRunning",
                                                            "kEnemyDead",
                                                            "kEnemyChangingDirection",
                                                            "kEnemyAttacking",
                                                            "kEnemyChangingForcedDirection",
                                                            "kEnemyEaten",
                                                            "kEnemyRunAway"};
  return Lookup(names, v);
}

std::string_view Constants::Name(EnemyBossType v) {
  static constexpr std::array<std::string_view, 10> names = {
      "kBossNone",     "kBossSpider",  "kBossPlantMonster", "kBossBee",        "kBossDragonFly",
      "kBossRhinoBeetle", "kBossScorpion", "kBossAnt",      "kEnemyButterFly", "kBossEagle"};
  return Lookup(names, v);
}

std::string_view MagicTypeName(MagicType t) {
  // The names form preference keys, so respelling one would leave values saved under the old key
  // unread.
  static constexpr std::array<std::string_view, 8> names = {"kFireball",      "kLightening", "kIceBall", "kInvincibility",
                                                            "kHealth",        "kPlasma",     "kPoison",  "kSuper"};
  return Lookup(names, static_cast<int>(t));
}

std::string_view ReskinGameTypeName(ReskinGameType t) {
  static constexpr std::array<std::string_view, 6> names = {"Amberfall", "Brackenmoor", "Cinderhollow",
                                                            "Duskwater", "Emberpeak",   "Frostvale"};
  return Lookup(names, static_cast<int>(t));
}

bool ParseReskinGameType(std::string_view name, ReskinGameType& out) {
  // The count must stay equal to the length of the name table: were it 7, index 6 would be named
  // "unknown" and that text would parse as a variant.
  for (int i = 0; i < kReskinGameTypeCount; ++i) {
    // The match is exact, so "amberfall" with a small letter is refused.
    if (ReskinGameTypeName(static_cast<ReskinGameType>(i)) == name) {
      out = static_cast<ReskinGameType>(i);
      return true;
    }
  }
  // `out` has not been written on this path, so a default the caller put there survives.
  return false;
}

}  // namespace wk
