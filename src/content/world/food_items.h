#pragma once
// Things to eat lying about the world: chunks of meat (food the creature can also carry) and
// special mushrooms worth points.
#include <cstdint>

namespace wk::content {

struct WorldParts;

void BuildFoodAndMushrooms(const WorldParts& world, uint32_t seed);

}  // namespace wk::content
