#pragma once
// The menu overlay's layout: a dark backdrop; a header with the game's title and (during a run)
// the button that resumes it; the pages (main, free points, spell shop, upgrades, settings, more
// games) between the header and a bottom tab bar; the game-over page; the popups. Laid out on the
// 1280×720 reference canvas so that it reads at 1280×720 and at 2400×1080 alike, and usable with
// a pointer or with the arrow keys and Enter (the default control is selected when it opens).
namespace wk {
class GameUI;
class MenuUI;
class Transform;
}  // namespace wk

namespace wk::content {

MenuUI* BuildMenu(Transform& canvas, GameUI& hud);

}  // namespace wk::content
