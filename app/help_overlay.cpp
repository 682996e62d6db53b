/*
 * Builds the help card in code and switches it on and off. Toggle and shown share root_: the first
 * Toggle creates the objects through Root, and later ones flip their active flag.
 */
#include "help_overlay.h"

#include "content/ui/ui_builder.h"
#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wk::app {

// One string made of adjacent literals. It is not generated from the binding tables in the desktop
// controls, so a changed key must be changed here by hand.
const char* HelpOverlay::Lines() {
  return "W A S D / 方向键　移动\n"
         "空格　跳跃\n"
         "J / 鼠标左键点击　攻击\n"
         "Shift（按住）　冲刺\n"
         "E（按住）　进食\n"
         "Q（按住）　喝水\n"
         "F（按住）　高飞\n"
         "C　召唤家人\n"
         "R　拿起 / 放下\n"
         "1 – 8　施放魔法\n"
         "M / Tab　打开 / 关闭菜单\n"
         "鼠标拖动　转动视角，滚轮　缩放\n"
         "Esc　退出游戏\n"
         "F11　全屏\n"
         "F1　显示 / 隐藏本说明\n"
         "手柄：左摇杆 移动，A 跳跃，X 攻击，B 进食，Y 召唤，\n"
         "LB 喝水，RB 冲刺，RT 高飞，Start 菜单，Back 地图";
}

GameObject& HelpOverlay::Root() {
  if (GameObject* root = root_.get()) return *root;
  GameObject* root = engine_.CreateGameObject("HelpOverlay");
  engine_.DontDestroyOnLoad(root);
  Canvas* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = kSortOrder;
  canvas->screenMatchMode = CanvasScreenMatchMode::kExpand;
  canvas->portraitReferenceResolution = {720.0f, 1280.0f};
  // Portrait adds a second placement for upright screens: the card is 760 by 480 normally and 680
  // by 760 there.
  Image& card = content::Portrait(content::AddImage("HelpCard", &root->transform(), {{0.5f, 0.5f}, {}, {760.0f, 480.0f}},
                                                    Color::FromBytes(16, 22, 30, 225)),
                                  {{0.5f, 0.5f}, {}, {680.0f, 760.0f}});
  // Otherwise the raycast in DesktopControls::OnPointer could hit the card and a click on it would
  // not count as one on the world.
  card.set_raycastTarget(false);
  content::Portrait(
      content::AddText("HelpTitle", &card.transform(), {{0.5f, 1.0f}, {0.0f, -14.0f}, {700.0f, 44.0f}}, "操作说明", 32),
      {{0.5f, 1.0f}, {0.0f, -14.0f}, {640.0f, 44.0f}});
  wk::Text& lines = content::Portrait(content::AddText("HelpText", &card.transform(),
                                                       {{0.5f, 1.0f}, {0.0f, -64.0f}, {700.0f, 404.0f}}, Lines(), 21,
                                                       TextAnchor::kUpperLeft),
                                      {{0.5f, 1.0f}, {0.0f, -64.0f}, {640.0f, 680.0f}});
  lines.lineSpacing = 1.1f;
  // Lets the text shrink from size 21 down to 14 to fit its box.
  lines.set_resizeTextForBestFit(true);
  lines.bestFitMinSize = 14;
  lines.bestFitMaxSize = 21;
  // Built hidden, so the Toggle that created it turns it on.
  root->SetActive(false);
  root_ = Ref<GameObject>(root);
  return *root;
}

void HelpOverlay::Toggle() {
  GameObject& root = Root();
  root.SetActive(!root.activeSelf());
}

bool HelpOverlay::shown() const {
  // Reads root_ directly, since calling Root would build the overlay just to answer.
  const GameObject* root = root_.get();
  return root && root->activeSelf();
}

}  // namespace wk::app
