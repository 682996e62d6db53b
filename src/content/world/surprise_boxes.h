#pragma once
// The question-mark boxes: candidate spots scattered over the world (half of them are filled at
// each offline start), their possible contents, and the nymph that brings free points.
#include <cstdint>

namespace wk {
class Engine;
class SurpriseObjectController;
}  // namespace wk

namespace wk::content {

struct WorldParts;

inline constexpr const char* kNymphTemplate = "Guides/Nymph";

void RegisterNymphTemplate(Engine& engine);
SurpriseObjectController* BuildSurpriseBoxes(const WorldParts& world, uint32_t seed);

}  // namespace wk::content
