#include "content/ui/popup_builder.h"

#include "content/ui/menu_widgets.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/popup.h"
#include "widgets/two_button_popup.h"

namespace wk::content {
namespace {
using namespace menu;

const Place kBox{{0.5f, 0.5f}, {0.0f, 10.0f}, {720.0f, 340.0f}};
const Place kMessage{{0.5f, 1.0f}, {0.0f, -24.0f}, {660.0f, 200.0f}};

// The dim layer (it also takes the pointer presses meant for what lies behind) and the card.
Transform& Layer(const char* name, Transform& parent, GameObject*& root) {
  root = &FullPanel(name, &parent);
  root->AddComponent<Image>()->set_color(kDim);
  return AddImage("Box", &root->transform(), kBox, kCard).transform();
}

Text& Message(Transform& box) {
  Text& text = AddText("Message", &box, kMessage, "", 30);
  text.lineSpacing = 1.15f;
  return text;
}

Button& BoxButton(const char* name, Transform& box, float x, const char* label, Color color) {
  return AddMenuButton(name, &box, {{0.5f, 0.0f}, {x, 28.0f}, {220.0f, 70.0f}}, label, color, 30, nullptr);
}

}  // namespace

Popup& BuildPopup(Transform& parent, ModalGroup* blocks) {
  GameObject* root = nullptr;
  Transform& box = Layer("Popup", parent, root);
  Popup* popup = root->AddComponent<Popup>();
  popup->messageLabel = Ref<Text>(&Message(box));
  popup->button = Ref<Button>(&BoxButton("OkButton", box, 0.0f, "确定", kPlay));
  popup->yesButton = Ref<Button>(&BoxButton("YesButton", box, -130.0f, "是", kPlay));
  popup->noButton = Ref<Button>(&BoxButton("NoButton", box, 130.0f, "否", kButton));
  popup->modalGroup = Ref<ModalGroup>(blocks);
  root->SetActive(false);
  return *popup;
}

TwoButtonPopup& BuildTwoButtonPopup(Transform& parent, ModalGroup* blocks) {
  GameObject* root = nullptr;
  Transform& box = Layer("TwoButtonPopup", parent, root);
  TwoButtonPopup* popup = root->AddComponent<TwoButtonPopup>();
  popup->messageLabel = Ref<Text>(&Message(box));
  popup->yesButton = Ref<Button>(&BoxButton("YesButton", box, -130.0f, "是", kPlay));
  popup->noButton = Ref<Button>(&BoxButton("NoButton", box, 130.0f, "否", kButton));
  popup->modalGroup = Ref<ModalGroup>(blocks);
  root->SetActive(false);
  return *popup;
}

}  // namespace wk::content
