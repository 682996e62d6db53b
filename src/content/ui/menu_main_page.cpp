// The main page: the player's card on the left, the ways to play on the right.
#include "content/ui/menu_pages.h"
#include "content/ui/menu_widgets.h"
#include "menus/main_page_ui.h"
#include "menus/menu_ui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace wk::content::menu {
namespace {

constexpr int kNameLimit = 12;  // code points

// A label on the left of a row and its value on the right.
Text& AddValueRow(Transform& card, float y, const char* label, Color valueColor) {
  // The card is 380 wide: the label ends at 24 + 150 = 174 and the value starts at 380 - 24 - 180
  // = 176, so a wider label would run into the number.
  AddText("Label", &card, {{0.0f, 1.0f}, {24.0f, y}, {150.0f, 40.0f}}, label, 26, TextAnchor::kMiddleLeft, kMuted);
  // Only the value is returned, because the caller stores it in the page component while the label
  // stays as built.
  return AddText(std::string(label) + "Value", &card, {{1.0f, 1.0f}, {-24.0f, y}, {180.0f, 40.0f}}, "0", 30,
                 TextAnchor::kMiddleRight, valueColor);
}

// Name and values hang from the top edge, the buttons from the bottom, so one set of offsets
// serves both card heights. The upright one is the tighter: the rows reach 180 + 40 = 220 down,
// the buttons 100 + 66 = 166 up, together 386 of 400.
void BuildPlayerCard(Transform& page, MainPageUI& ui, MenuUI& menu) {
  Transform& card =
      Portrait(AddCard("PlayerCard", &page, {{0.0f, 0.5f}, {}, {380.0f, 440.0f}}), {{0.5f, 1.0f}, {}, {600.0f, 400.0f}})
          .transform();
  AddText("NameLabel", &card, {{0.5f, 1.0f}, {0.0f, -16.0f}, {340.0f, 32.0f}}, "玩家名字", 24, TextAnchor::kMiddleLeft,
          kMuted);
  InputField& name =
      AddTextField("NameField", &card, {{0.5f, 1.0f}, {0.0f, -52.0f}, {340.0f, 58.0f}}, "输入你的名字", 28);
  name.set_characterLimit(kNameLimit);
  ui.nameTextField = Ref<InputField>(&name);
  ui.levelText = Ref<Text>(&AddValueRow(card, -130.0f, "等级", Color::white()));
  ui.totalAdventurePointsText = Ref<Text>(&AddValueRow(card, -180.0f, "冒险点", kGold));
  // The handlers run long after this function returns, so they capture plain pointers by value.
  // The page component and the menu must therefore live as long as the buttons can be pressed.
  MainPageUI* mainPage = &ui;
  AddMenuButton("DoublePointsButton", &card, {{0.5f, 0.0f}, {0.0f, 100.0f}, {340.0f, 66.0f}}, "双倍冒险点", kOffer, 28,
                [mainPage] { mainPage->On2XPressed(); });
  MenuUI* m = &menu;
  AddMenuButton("RateButton", &card, {{0.5f, 0.0f}, {0.0f, 20.0f}, {340.0f, 62.0f}}, "评价我们", kButton, 26,
                [m] { m->OnRateUsPressed(); });
}

// All groups are laid over the same play area, so which of them is active decides what the player
// sees.
GameObject& Group(const char* name, Transform& area) {
  GameObject& g = FullPanel(name, &area);
  return g;
}

// A titled group: a heading, then `message` when the mode is not there yet.
void Heading(Transform& group, const char* title, const char* message) {
  AddText("Title", &group, {{0.5f, 0.5f}, {0.0f, 150.0f}, {700.0f, 60.0f}}, title, 40);
  // The offline group passes no message: its start button spans y -35 to 75 and would collide with
  // a notice at 10 to 70.
  if (message)
    AddText("Notice", &group, {{0.5f, 0.5f}, {0.0f, 40.0f}, {700.0f, 60.0f}}, message, 32, TextAnchor::kMiddleCenter,
            kGold);
}

void BackButton(Transform& group, std::function<void()> onClick) {
  AddMenuButton("BackButton", &group, {{0.5f, 0.5f}, {0.0f, -130.0f}, {260.0f, 66.0f}}, "返回", kButton, 28,
                std::move(onClick));
}

}  // namespace

// The component is added and linked with the menu in both directions first, since the card and
// every group below store their objects in it or call it from a handler.
MainPageParts BuildMainPage(Transform& parent, MenuUI& menu) {
  MainPageParts parts;
  GameObject& page = Page("page_main", parent);
  MainPageUI* ui = page.AddComponent<MainPageUI>();
  ui->menuUI = Ref<MenuUI>(&menu);
  menu.mainPageUI = Ref<MainPageUI>(ui);
  BuildPlayerCard(page.transform(), *ui, menu);

  // Beside the card this uses 380 + 840 = 1220 of the page's 1240 width. Upright, the two stack to
  // 400 + 520 = 920 of 940.
  GameObject& playArea = Panel("PlayArea", &page.transform(), {{1.0f, 0.5f}, {}, {840.0f, 440.0f}});
  PortraitPlace(playArea, {{0.5f, 0.0f}, {}, {700.0f, 520.0f}});  // upright: under the player's card
  Transform& area = playArea.transform();

  GameObject& main = Group("MainItems", area);
  ui->mainItemsObj = Ref<GameObject>(&main);
  // Shared by the three ways to play; the loop changes only x. Steps of 280 with a width of 250
  // leave gaps of 30 and fill 810 of the area's 840.
  const Place card{{0.5f, 0.5f}, {}, {250.0f, 300.0f}};
  struct Way {
    const char* name;
    const char* label;
    float x;
    void (MainPageUI::*handler)();
  } ways[] = {{"OnlineButton", "联机模式", -280.0f, &MainPageUI::OnOnlineGamePressed},
              {"OfflineButton", "离线模式", 0.0f, &MainPageUI::OnOfflineGamePressed},
              {"BattlesButton", "战斗模式", 280.0f, &MainPageUI::OnBattlePressed}};
  for (const Way& w : ways) {
    Place p = card;
    p.offset.x = w.x;
    // Copied out because `w` refers to the local array, which is gone by the time the button is
    // pressed.
    auto handler = w.handler;
    // Comparing a float with zero is exact here, as x is a literal from the table and not a
    // computed value. It marks the middle entry, offline, for the green face.
    Button& b = AddMenuButton(w.name, &main.transform(), p, w.label, w.x == 0.0f ? kPlay : kButton, 36,
                              [ui, handler] { (ui->*handler)(); });
    // The x offset becomes a y offset with its sign turned: -280 gives 170 (online on top), 0
    // stays in the middle, 280 gives -170. With a height of 150 the gaps are 20.
    Portrait(b, {{0.5f, 0.5f}, {0.0f, -w.x * 170.0f / 280.0f}, {600.0f, 150.0f}});  // upright: one under another
    if (w.x == 0.0f) parts.offlineButton = &b;
  }

  GameObject& offline = Group("OfflineItems", area);
  ui->offlineItemsObj = Ref<GameObject>(&offline);
  Heading(offline.transform(), "离线模式", nullptr);
  AddMenuButton("StartOfflineButton", &offline.transform(), {{0.5f, 0.5f}, {0.0f, 20.0f}, {380.0f, 110.0f}}, "开始游戏",
                kPlay, 40, [ui] { ui->OnStartOfflineGamePressed(); });
  BackButton(offline.transform(), [ui] { ui->OnOfflineBackPressed(); });

  GameObject& battles = Group("BattleItems", area);
  ui->battleItemsObj = Ref<GameObject>(&battles);
  AddText("Title", &battles.transform(), {{0.5f, 1.0f}, {0.0f, -8.0f}, {700.0f, 56.0f}}, "战斗模式", 40);
  BuildBattleLevels(battles, menu);
  // Set lower than BackButton() would put it, 12 above the area's bottom edge, which leaves more
  // of the middle to the level list.
  AddMenuButton("BackButton", &battles.transform(), {{0.5f, 0.0f}, {0.0f, 12.0f}, {260.0f, 66.0f}}, "返回", kButton, 28,
                [ui] { ui->OnBattlesBackPressed(); });

  GameObject& online = Group("OnlineItems", area);
  ui->onlineItemsObj = Ref<GameObject>(&online);
  Heading(online.transform(), "联机模式", "联机模式即将开放");
  BackButton(online.transform(), [ui] { ui->OnOnlineBackPressed(); });

  GameObject& run = Group("RunItems", area);
  ui->runItemsObj = Ref<GameObject>(&run);
  Button& resume = AddMenuButton("ContinueButton", &run.transform(), {{0.5f, 0.5f}, {0.0f, 70.0f}, {380.0f, 110.0f}},
                                 "继续游戏", kPlay, 40, [ui] { ui->OnContinuePressed(); });
  AddMenuButton("RestartButton", &run.transform(), {{0.5f, 0.5f}, {0.0f, -80.0f}, {380.0f, 80.0f}}, "重新开始", kButton,
                32, [ui] { ui->OnRestartPressed(); });
  parts.continueButton = &resume;

  // MainItems is left out of this list and stays active, so the page opens on the ways to play. A
  // new group in this area has to be hidden here too, or it would show on top of them.
  for (GameObject* g : {&offline, &battles, &online, &run}) g->SetActive(false);
  parts.page = &page;
  return parts;
}

}  // namespace wk::content::menu
