/*
 * Puts the whole menu together under one canvas: backdrop, header, tabbed pages, game-over page
 * and popups. BuildMenu creates the MenuUI first, links it with the HUD's GameUI in both
 * directions, then builds the parts and stores references to them in the MenuUI and the main
 * page's MainPageUI. The main page has to be built before the code that reads its MainPageUI, and
 * the pages before the tab bar that switches them. Later children of the root lie above earlier
 * ones, which decides where the popups go.
 */
#include "content/ui/menu_builder.h"

#include "content/ui/game_over_page.h"
#include "content/ui/menu_pages.h"
#include "content/ui/menu_widgets.h"
#include "content/ui/popup_builder.h"
#include "gameflow/game_ui.h"
#include "menus/bottom_toggle_group.h"
#include "menus/main_page_ui.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "widgets/modal_group.h"
#include "widgets/popup.h"
#include "widgets/two_button_popup.h"

namespace wk::content {
namespace {
using namespace menu;

struct Tab {
  const char* name;
  const char* label;
};
// The order is a contract: the page list in BuildMenu follows it, and single tabs are picked there
// by index (0, 1, 2 and 5). Moving an entry means changing those places too.
constexpr Tab kTabs[] = {{"MainTab", "主页"},     {"PointsTab", "冒险点"}, {"MagicTab", "魔法"},
                         {"UpgradesTab", "升级"}, {"SettingsTab", "设置"}, {"MoreGamesTab", "更多游戏"}};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));

// The tab bar at the bottom; its toggles switch `pages` (same order as kTabs).
BottomToggleGroup& BuildTabBar(Transform& panel, const std::vector<GameObject*>& pages, std::vector<Toggle*>& out) {
  GameObject& bar = Panel("TabBar", &panel, {{0.5f, 0.0f}, {0.0f, 12.0f}, {1240.0f, 76.0f}});
  PortraitPlace(bar, {{0.5f, 0.0f}, {0.0f, 12.0f}, {700.0f, 150.0f}});  // upright: two rows of three
  ToggleGroup* group = bar.AddComponent<ToggleGroup>();
  const float width = 196.0f, gap = 8.0f;
  // Centres the row on the bar: -(196 + 8) * 5 / 2 = -510 for the first tab and 510 for the last.
  // The row is 6 * 196 + 5 * 8 = 1216 wide, inside the 1240 bar.
  const float first = -(width + gap) * (kTabCount - 1) * 0.5f;
  for (int i = 0; i < kTabCount; ++i) {
    Toggle& tab =
        AddTab(kTabs[i].name, &bar.transform(),
               {{0.5f, 0.5f}, {first + (width + gap) * static_cast<float>(i), 0.0f}, {width, 68.0f}}, kTabs[i].label);
    // Tab 4, for example, has column 4 % 3 - 1 = 0 and row -38, the middle of the lower row. The
    // formula is for two rows of three; a seventh tab would land on the fifth's row.
    const float column = static_cast<float>(i % 3 - 1), row = i < 3 ? 38.0f : -38.0f;
    Portrait(tab, {{0.5f, 0.5f}, {column * 230.0f, row}, {220.0f, 68.0f}});
    // The first tab starts selected without telling any listeners, and before it joins the group.
    if (i == 0) tab.SetIsOnWithoutNotify(true);
    tab.SetGroup(group);
    out.push_back(&tab);
  }
  BottomToggleGroup* tabs = bar.AddComponent<BottomToggleGroup>();
  // Pages are matched to toggles by position alone, so both lists must have the same length and
  // order.
  for (GameObject* page : pages) tabs->pages.emplace_back(page);
  return *tabs;
}

}  // namespace

MenuUI* BuildMenu(Transform& canvas, GameUI& hud) {
  GameObject& root = FullPanel("MenuUI", &canvas);
  root.AddComponent<Image>()->set_color(kBackdrop);
  MenuUI* menu = root.AddComponent<MenuUI>();
  menu->menuAObj = Ref<GameObject>(&root);
  menu->gameUI = Ref<GameUI>(&hud);
  // The link back to the menu: the GameUI passed in must already exist, and each side can now
  // reach the other.
  hud.menuUI = Ref<MenuUI>(menu);

  GameObject& panel = FullPanel("MenuPanel", &root.transform());
  menu->menuPanel = Ref<GameObject>(&panel);
  // Sits on the inner panel, while the popups that receive it are children of the root. They can
  // thus block the pages without being inside what they block.
  ModalGroup* modal = panel.AddComponent<ModalGroup>();
  Transform& p = panel.transform();

  // Header.
  Text& title = Portrait(AddText("Title", &p, {{0.5f, 1.0f}, {0.0f, -12.0f}, {760.0f, 64.0f}}, Controller::gameTitleMenu, 44),
                         {{0.5f, 1.0f}, {0.0f, -12.0f}, {680.0f, 64.0f}});
  title.set_resizeTextForBestFit(true);
  title.bestFitMinSize = 24;
  title.bestFitMaxSize = 44;
  MenuUI* m = menu;
  Button& close = AddMenuButton("CloseButton", &p, {{1.0f, 1.0f}, {-20.0f, -16.0f}, {180.0f, 58.0f}}, "继续游戏", kPlay,
                                28, [m] { m->OnClosePressed(); });
  PortraitPlace(close.gameObject(), {{1.0f, 1.0f}, {-20.0f, -84.0f}, {180.0f, 58.0f}});  // upright: below the title
  close.gameObject().SetActive(false);
  menu->closeButton = Ref<GameObject>(&close.gameObject());

  // Pages, then the tab bar that switches them.
  Transform& area = FullPanel("Pages", &p).transform();
  MainPageParts main = menu::BuildMainPage(area, *menu);
  // Relies on BuildMainPage having set mainPageUI. The reference is needed below, where the
  // more-games page takes it as an argument.
  MainPageUI& mainPage = *menu->mainPageUI;
  mainPage.gameTitleText = Ref<Text>(&title);
  // A braced list is evaluated from left to right, so the pages are also created in tab order.
  std::vector<GameObject*> pages = {main.page,
                                    &menu::BuildPointsPage(area, *menu),
                                    &menu::BuildSpellShopPage(area, *menu),
                                    &menu::BuildUpgradesPage(area, *menu, hud),
                                    &menu::BuildSettingsPage(area, *menu),
                                    &menu::BuildMoreGamesPage(area, mainPage)};
  // Index 1 is the points page, the same index as its toggle below.
  mainPage.getPointsObj = Ref<GameObject>(pages[1]);
  std::vector<Toggle*> tabs;
  BuildTabBar(p, pages, tabs);
  mainPage.mainToggle = Ref<Toggle>(tabs[0]);
  mainPage.getPointsToggle = Ref<Toggle>(tabs[1]);
  mainPage.magicToggle = Ref<Toggle>(tabs[2]);
  mainPage.moreGamesToggle = Ref<Toggle>(tabs[5]);
  menu->moreGamesToggle = Ref<Toggle>(tabs[5]);

  // What the arrow keys start from when the menu opens: resume a run, else play offline.
  menu->defaultSelection = {Ref<Selectable>(main.continueButton), Ref<Selectable>(main.offlineButton),
                            Ref<Selectable>(&close), Ref<Selectable>(tabs[0])};
  EventSystem::Of(root.engine()).firstSelected = Ref<Selectable>(main.offlineButton);

  // A child of the root rather than of the menu panel, so the page can show while that panel is
  // inactive. Only the page object is kept here; the other returned pointers are not needed.
  menu->gameOverPage = Ref<GameObject>(BuildGameOverPage(root.transform()).page);

  // Popups last: above everything else of the menu.
  menu->popup = Ref<Popup>(&BuildPopup(root.transform(), modal));
  // Shares the modal group with the plain popup, so both act on the same menu panel.
  menu->twoButtonPopup = Ref<TwoButtonPopup>(&BuildTwoButtonPopup(root.transform(), modal));
  return menu;
}

}  // namespace wk::content
