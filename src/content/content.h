#pragma once
// The authored game: registers every scene recipe, template and asset with the engine.
#include <cstdint>

#include "common/constants.h"

namespace wk {
class Engine;
}

namespace wk::content {

inline constexpr const char* kFirstScene = "StartScene";
inline constexpr const char* kGamePlayScene = "GamePlayScene";
inline constexpr const char* kMenuScene = "MenuScene";

struct ContentOptions {
  ReskinGameType variant = ReskinGameType::Amberfall;
  uint32_t seed = 1;
};

void RegisterContent(Engine& engine, const ContentOptions& options);

}  // namespace wk::content
