/*
 * Builds the two modal popups, hidden until needed. Both share one structure: a dim layer over the
 * whole parent, a thin edge centred on it, and a box inside the edge with the message above the
 * buttons. The popup component sits on the dim layer, so hiding that object hides everything at
 * once. Buttons get no handlers here; the component receives them, the message and the modal group
 * through its fields.
 */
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
// The message ends 24 + 200 = 224 below the top, and the buttons begin at 340 - 28 - 70 = 242,
// which leaves 18 between them. A change to either height has to keep that gap.
const Place kMessage{{0.5f, 1.0f}, {0.0f, -24.0f}, {660.0f, 200.0f}};
// Narrower because the upright canvas is just 720 wide, less than the landscape box with its edge;
// the added height makes up for the lost line length.
const Place kUprightBox{{0.5f, 0.5f}, {0.0f, 10.0f}, {660.0f, 420.0f}};
const Place kUprightMessage{{0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 270.0f}};
// Added once to the full size, so the centred box shows a border of 3 on each side.
const Vector2 kEdge{6.0f, 6.0f};
// Opaque: the page behind must not show through the question asked over it.
constexpr Color kPopupCard = Color::FromBytes(30, 40, 52);
constexpr Color kPopupEdge = Color::FromBytes(90, 110, 130);

// The dim layer (it also takes the pointer presses meant for what lies behind) and the card.
Transform& Layer(const char* name, Transform& parent, GameObject*& root) {
  // Two results are needed: the box, returned for the contents, and the root, handed out for the
  // component and for hiding.
  root = &FullPanel(name, &parent);
  root->AddComponent<Image>()->set_color(kDim);
  Image& edge = Portrait(AddImage("Edge", &root->transform(), {kBox.anchor, kBox.offset, kBox.size + kEdge}, kPopupEdge),
                         {kUprightBox.anchor, kUprightBox.offset, kUprightBox.size + kEdge});
  // The edge carries the position and the box is merely centred in it, so the offset must not be
  // repeated here.
  return Portrait(AddImage("Box", &edge.transform(), {{0.5f, 0.5f}, {}, kBox.size}, kPopupCard),
                  {{0.5f, 0.5f}, {}, kUprightBox.size})
      .transform();
}

// Any message fits: long ones break into lines and, if need be, shrink.
Text& Message(Transform& box) {
  Text& text = Portrait(AddText("Message", &box, kMessage, "", 30), kUprightMessage);
  text.lineSpacing = 1.15f;
  // The upper limit equals the normal size of 30, so short messages never grow; long ones may
  // shrink to 18.
  text.set_resizeTextForBestFit(true);
  text.bestFitMinSize = 18;
  text.bestFitMaxSize = 30;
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
  // The OK button spans -110 to 110 and overlaps both others, which cover -240 to -20 and 20 to
  // 240. Either OK or the yes/no pair should be visible, and that choice is not made here.
  popup->button = Ref<Button>(&BoxButton("OkButton", box, 0.0f, "确定", kPlay));
  popup->yesButton = Ref<Button>(&BoxButton("YesButton", box, -130.0f, "是", kPlay));
  popup->noButton = Ref<Button>(&BoxButton("NoButton", box, 130.0f, "否", kButton));
  popup->modalGroup = Ref<ModalGroup>(blocks);
  root->SetActive(false);
  return *popup;
}

// Has no OK button, so its yes/no pair can stay visible together, 40 apart.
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
