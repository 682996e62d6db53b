/*
 * Builds the page that ends a run as a full panel under the menu root, leaves it inactive and
 * returns pointers to the page, its GameOverUI and the reset button. The GameOverUI is added
 * before the buttons because their callbacks capture it, and a press does nothing but call the
 * matching method on it. The title and the buttons get a second place for an upright screen.
 */
#include "content/ui/game_over_page.h"

#include "content/ui/menu_widgets.h"
#include "gameflow/game_over_ui.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace wk::content {

using namespace menu;

GameOverParts BuildGameOverPage(Transform& menuRoot) {
  GameOverParts parts;
  GameObject& page = FullPanel("GameOverPage", &menuRoot);
  parts.page = &page;
  Transform& t = page.transform();
  GameOverUI* ui = page.AddComponent<GameOverUI>();
  parts.ui = ui;
  Portrait(AddText("GameOverTitle", &t, {{0.5f, 0.5f}, {0.0f, 170.0f}, {800.0f, 90.0f}}, "游戏结束", 60),
           {{0.5f, 0.5f}, {0.0f, 300.0f}, {680.0f, 90.0f}});

  struct Choice {
    const char* name;
    const char* label;
    float x;
    Color color;
    void (GameOverUI::*press)();
  } choices[] = {{"RestartButton", "重新开始", -300.0f, kPlay, &GameOverUI::RestartPressed},
                 {"ExitButton", "退出", 0.0f, kButton, &GameOverUI::ExitPressed},
                 {"MoreGamesButton", "更多游戏", 300.0f, kButton, &GameOverUI::MoreGamesPressed}};
  for (const Choice& c : choices) {
    auto press = c.press;
    Button& b = AddMenuButton(c.name, &t, {{0.5f, 0.5f}, {c.x, 20.0f}, {260.0f, 80.0f}}, c.label, c.color, 32,
                              [ui, press] { (ui->*press)(); });
    // The landscape x becomes the upright height: -300, 0 and 300 give y of 120, 20 and -80. That
    // is 100 units apart for buttons 80 high, so 20 units stay free between them.
    Portrait(b, {{0.5f, 0.5f}, {0.0f, 20.0f - c.x / 3.0f}, {300.0f, 80.0f}});  // upright: one under another
    if (press == &GameOverUI::RestartPressed) ui->restartButton = Ref<Button>(&b);
  }
  Button& reset = AddMenuButton("ResetBossesButton", &t, {{0.5f, 0.5f}, {0.0f, -110.0f}, {320.0f, 70.0f}}, "重置首领",
                                kOffer, 28, [ui] { ui->ResetBossesPressed(); });
  PortraitPlace(reset.gameObject(), {{0.5f, 0.5f}, {0.0f, -200.0f}, {320.0f, 70.0f}});
  reset.gameObject().SetActive(false);
  ui->resetBossesButton = Ref<GameObject>(&reset.gameObject());
  parts.resetBossesButton = &reset.gameObject();
  page.SetActive(false);
  return parts;
}

}  // namespace wk::content
