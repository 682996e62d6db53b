#pragma once
// The menu's pages, one builder each; every page fills the same area between the header and the
// tab bar, and the builders set the page components' fields on the menu.
#include "content/ui/ui_builder.h"

namespace wk {
class BattleItems;
class Button;
class GameUI;
class MainPageUI;
class MenuUI;
}  // namespace wk

namespace wk::content::menu {

// The page area: fits a 1280×720 canvas and the 1431×644 one of a 2400×1080 screen; upright,
// the 720×1280 canvas between the title and the two rows of tabs.
inline const Place kPageArea{{0.5f, 0.5f}, {0.0f, -4.0f}, {1240.0f, 440.0f}};
inline const Place kUprightPageArea{{0.5f, 0.5f}, {0.0f, 6.0f}, {700.0f, 940.0f}};
// A page of the menu: a panel in the page area, upright too.
inline GameObject& Page(const char* name, Transform& parent) {
  GameObject& page = Panel(name, &parent, kPageArea);
  PortraitPlace(page, kUprightPageArea);
  return page;
}

struct MainPageParts {
  GameObject* page = nullptr;
  Button* continueButton = nullptr;  // the first choice of the keyboard during a run
  Button* offlineButton = nullptr;   // ... and before one
};

// Named "page_main" and so on; all but the main page start hidden.
MainPageParts BuildMainPage(Transform& parent, MenuUI& menu);
GameObject& BuildPointsPage(Transform& parent, MenuUI& menu);
GameObject& BuildSpellShopPage(Transform& parent, MenuUI& menu);
GameObject& BuildUpgradesPage(Transform& parent, MenuUI& menu, GameUI& hud);
GameObject& BuildSettingsPage(Transform& parent, MenuUI& menu);
GameObject& BuildMoreGamesPage(Transform& parent, MainPageUI& mainPage);
// The battles page's level list inside the main page's battle group (the group's BattleItems).
BattleItems& BuildBattleLevels(GameObject& group, MenuUI& menu);

}  // namespace wk::content::menu
