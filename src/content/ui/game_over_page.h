#pragma once
// The menu's game-over page: its title over the restart, exit and more-games buttons, and the
// reset-bosses button, which the game flow shows only once every boss, super boss and clan is
// defeated. Starts hidden; opening it selects restart, so Enter replays at once.
namespace wk {
class GameObject;
class GameOverUI;
class Transform;
}  // namespace wk

namespace wk::content {

struct GameOverParts {
  GameObject* page = nullptr;
  GameOverUI* ui = nullptr;
  GameObject* resetBossesButton = nullptr;
};

GameOverParts BuildGameOverPage(Transform& menuRoot);

}  // namespace wk::content
