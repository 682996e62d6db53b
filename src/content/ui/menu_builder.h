#pragma once
// The menu overlay's layout: a dark backdrop, the game's title and the ways to play, and the
// game-over page.
namespace wk {
class GameUI;
class MenuUI;
class Transform;
}  // namespace wk

namespace wk::content {

MenuUI* BuildMenu(Transform& canvas, GameUI& hud);

}  // namespace wk::content
