/*
 * Turns a 32-bit seed into four state words and draws numbers from them; the static shape samplers
 * share the generator from Global(). Any change to the constants, the step order or the number of
 * draws alters the sequence a seed produces.
 */
#include "platform/math/random.h"

#include <cmath>

namespace wk {
namespace {
// k must be 1 to 31, as 0 would shift by the full width.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& state) {
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
}
}  // namespace

void Random::Seed(uint32_t seed) {
  uint64_t st = seed;
  for (uint32_t& s : s_) s = SplitMix(st);
  // An all-zero state would yield zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// Keeps the top 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes 1.0 reachable.
float Random::NextFloat01() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

int Random::RangeInt(int lo, int hi) {
  // An empty range returns without using up a draw.
  if (hi <= lo) return lo;
  // Widened to 64 bits because hi - lo can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  return static_cast<int>(lo + static_cast<int64_t>(NextU32() % span));
}

float Random::RangeFloat(float lo, float hi) { return lo + (hi - lo) * NextFloat01(); }

Random& Random::Global() {
  static Random global(1);
  return global;
}

Vector3 Random::insideUnitSphere() {
  for (;;) {
    // Retries points of the cube outside the ball, about 48% of them, to keep the density even.
    Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector2 Random::insideUnitCircle() {
  for (;;) {
    Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}

Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    // Very short vectors are redrawn, since normalized() would return zero for the tiniest.
    if (v.sqrMagnitude() > 1e-4f) return v.normalized();
  }
}

}  // namespace wk
