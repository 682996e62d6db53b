#pragma once
#include "content/content.h"

namespace wk::content {
// The gameplay scene: the world, the HUD, the menu overlay and the game flow controller.
void BuildGamePlayScene(const ContentOptions& options);
}  // namespace wk::content
