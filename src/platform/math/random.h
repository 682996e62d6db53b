#pragma once
#include <cstdint>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

namespace wk {

// Seedable pseudo-random generator (xoshiro128**), identical on every platform.
// The static functions use one process-wide generator, seeded by InitState (the game's --seed).
class Random {
 public:
  explicit Random(uint32_t seed = 1) { Seed(seed); }
  void Seed(uint32_t seed);

  uint32_t NextU32();
  float NextFloat01();                  // [0, 1]
  int RangeInt(int minInclusive, int maxExclusive);  // returns min when max <= min
  float RangeFloat(float minInclusive, float maxInclusive);

  static void InitState(uint32_t seed) { Global().Seed(seed); }
  static float value() { return Global().NextFloat01(); }
  static int Range(int minInclusive, int maxExclusive) { return Global().RangeInt(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Global().RangeFloat(minInclusive, maxInclusive); }
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Random& Global();

 private:
  uint32_t s_[4];
};

}  // namespace wk
