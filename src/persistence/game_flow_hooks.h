#pragma once
// What the progression facade asks of the game flow controller when a boss defeat completes a set.
// The game flow controller installs these while it exists (Controller::gameFlowHooks) and removes
// them when it goes; each hook may also be left empty. Absent hooks skip their step only: stored
// flags are written all the same.
#include <functional>
#include <string>

namespace wk {

struct GameFlowHooks {
  std::function<void()> playAllBossesDefeatedSound;
  std::function<void(const std::string& text, float seconds)> showTipText;
  std::function<void()> showGameWonAlert;
};

}  // namespace wk
