#include "content/scenes/gameplay_scene.h"

#include "content/ui/hud_builder.h"
#include "content/ui/ui_builder.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_messages_panel.h"
#include "gameflow/ui_controller.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"

namespace wk::content {

void BuildGamePlayScene(const ContentOptions& options) {
  GameObject* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  Transform& canvas = canvasObject->transform();

  HudParts hud = BuildHud(canvas);

  // The menu overlay: shown at start, the world paused behind it.
  GameObject& menu = FullPanel("MenuUI", &canvas);
  menu.AddComponent<Image>()->set_color(Color::FromBytes(16, 22, 30, 235));
  GameObject& gameOver = FullPanel("GameOverPage", &menu.transform());
  gameOver.SetActive(false);

  auto* ui = GameObject::Create("UIController")->AddComponent<UIController>();
  ui->gameUI = Ref<GameUI>(hud.gameUI);
  ui->messagesPanel = Ref<UIMessagesPanel>(hud.messages);
  ui->menuRoot = Ref<GameObject>(&menu);
  ui->gameOverPage = Ref<GameObject>(&gameOver);

  auto* gc = GameObject::Create("GameController")->AddComponent<GameController>();
  gc->uiController = Ref<UIController>(ui);
  gc->joystick = Ref<Joystick>(hud.joystick);
  gc->menuUI = Ref<GameObject>(&menu);
  gc->gameUI = Ref<GameObject>(&hud.gameUI->gameObject());
  gc->CurrentSkin = options.variant;
}

}  // namespace wk::content
