#include "content/ui/menu_builder.h"

#include "content/ui/ui_builder.h"
#include "gameflow/game_ui.h"
#include "menus/menu_ui.h"
#include "persistence/controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace wk::content {
namespace {
const Color kBackdrop = Color::FromBytes(16, 22, 30, 235);
const Color kPlay = Color::FromBytes(70, 150, 80, 235);
}  // namespace

MenuUI* BuildMenu(Transform& canvas, GameUI& hud) {
  GameObject& root = FullPanel("MenuUI", &canvas);
  root.AddComponent<Image>()->set_color(kBackdrop);
  MenuUI* menu = root.AddComponent<MenuUI>();
  menu->menuAObj = Ref<GameObject>(&root);
  menu->gameUI = Ref<GameUI>(&hud);

  GameObject& panel = FullPanel("MenuPanel", &root.transform());
  menu->menuPanel = Ref<GameObject>(&panel);
  AddText("Title", &panel.transform(), {{0.5f, 1.0f}, {0.0f, -80.0f}, {900.0f, 90.0f}}, Controller::gameTitleMenu, 56);
  Button& offline = AddButton("OfflineButton", &panel.transform(), {{0.5f, 0.5f}, {0.0f, -40.0f}, {360.0f, 90.0f}},
                              "离线游戏", kPlay);
  offline.onClick.Add([menu] { menu->PlayOfflineGame(); });

  GameObject& gameOver = FullPanel("GameOverPage", &root.transform());
  AddText("GameOverTitle", &gameOver.transform(), {{0.5f, 0.7f}, {}, {800.0f, 90.0f}}, "游戏结束", 60);
  gameOver.SetActive(false);
  menu->gameOverPage = Ref<GameObject>(&gameOver);
  return menu;
}

}  // namespace wk::content
