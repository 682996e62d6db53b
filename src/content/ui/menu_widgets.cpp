/*
 * Builds the menu's controls out of plain images and texts. An interactive control is a face image
 * that also carries its component, which tints that face with the shared colours from
 * MenuColors(). Decorations such as bars, fills and handles are children that ignore the pointer,
 * so presses land on the face. Children meant to fill their parent are created with an empty place
 * and stretched right after. Callers get the finished control back and do the rest: wiring,
 * grouping and the upright placement.
 */
#include "content/ui/menu_widgets.h"

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace wk::content::menu {
namespace {

// Tints multiply the face colour: the keyboard selection gets a warm glow that reads at a glance.
ColorBlock MenuColors() {
  // Multiplying can only darken, so the normal state sits at 0.88 to leave hover room to look
  // brighter. A channel of 58 shows as 51 at rest, 58 under the pointer and 38 while pressed.
  // Selection keeps red full and cuts blue to 0.55, and the disabled state also lowers the alpha.
  ColorBlock c;
  c.normalColor = Color(0.88f, 0.88f, 0.88f, 1.0f);
  c.highlightedColor = Color::white();
  c.pressedColor = Color(0.65f, 0.65f, 0.65f, 1.0f);
  c.selectedColor = Color(1.0f, 0.9f, 0.55f, 1.0f);
  c.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.6f);
  return c;
}

// For toggles, which start from a bare image; buttons already get their label from AddButton().
Text& AddLabel(Transform& parent, const std::string& label, int fontSize) {
  Text& text = AddText("Label", &parent, {}, label, fontSize);
  RectTransform::Of(text.gameObject()).Stretch();
  return text;
}

}  // namespace

Image& AddCard(const std::string& name, Transform* parent, const Place& place, Color color) {
  Image& card = AddImage(name, parent, place, color);
  // This lets a card lie on top of a button, as the count badge does in the spell shop, without
  // taking its presses.
  card.set_raycastTarget(false);
  return card;
}

Button& AddMenuButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                      Color color, int fontSize, std::function<void()> onClick) {
  Button& button = AddButton(name, parent, place, label, color);
  // AddButton() takes no font size, so it is set afterwards on the label found among the children;
  // without a label the step is skipped.
  if (Text* text = button.gameObject().GetComponentInChildren<Text>(true)) text->set_fontSize(fontSize);
  button.targetGraphic = Ref<Graphic>(button.gameObject().GetComponent<Image>());
  button.colors = MenuColors();
  // Must follow the two assignments above, so that the refreshed state uses the new graphic and
  // colours.
  button.RefreshState();
  // Calling an empty std::function throws, so none is added. Callers pass nullptr when they attach
  // the action later, as the spell cards do, or hand the button to a component.
  if (onClick) button.onClick.Add(std::move(onClick));
  return button;
}

Toggle& AddTab(const std::string& name, Transform* parent, const Place& place, const std::string& label) {
  Image& face = AddImage(name, parent, place, kButton);
  Toggle* toggle = face.gameObject().AddComponent<Toggle>();
  toggle->targetGraphic = Ref<Graphic>(&face);
  toggle->colors = MenuColors();
  // The bar is 12 narrower than the tab on either side: a tab 200 wide gets a bar of 176. The
  // width is taken from `place` once, so a tab given another width later keeps the old bar.
  Image& bar = AddImage("OnBar", &face.transform(), {{0.5f, 0.0f}, {0.0f, 4.0f}, {place.size.x - 24.0f, 6.0f}}, kGold);
  bar.set_raycastTarget(false);
  toggle->graphic = Ref<Graphic>(&bar);
  AddLabel(face.transform(), label, 26);
  return *toggle;
}

Toggle& AddChoice(const std::string& name, Transform* parent, const Place& place, const std::string& label) {
  Image& face = AddImage(name, parent, place, kButton);
  Toggle* toggle = face.gameObject().AddComponent<Toggle>();
  toggle->targetGraphic = Ref<Graphic>(&face);
  toggle->colors = MenuColors();
  Image& fill = AddImage("Checkmark", &face.transform(), {}, kPlay);
  // The inset of 4 leaves the face visible as a rim around the fill. Being stretched, the fill
  // follows a change of the toggle's size, unlike the bar of a tab.
  RectTransform::Of(fill.gameObject()).Stretch(4, 4, 4, 4);
  fill.set_raycastTarget(false);
  toggle->graphic = Ref<Graphic>(&fill);
  AddLabel(face.transform(), label, 26);
  return *toggle;
}

Slider& AddSlider(const std::string& name, Transform* parent, const Place& place) {
  Image& track = AddImage(name, parent, place, kTrack);
  Slider* slider = track.gameObject().AddComponent<Slider>();
  slider->targetGraphic = Ref<Graphic>(&track);
  slider->colors = MenuColors();
  Image& fill = AddImage("Fill", &track.transform(), {}, kPlay);
  RectTransform::Of(fill.gameObject()).Stretch(3, 3, 3, 3);
  // As a filled image it shows its level by the portion drawn, while its rectangle stays the full
  // track less 3 on each side.
  fill.set_type(ImageType::kFilled);
  fill.set_fillMethod(FillMethod::kHorizontal);
  fill.set_raycastTarget(false);
  slider->fillRect = Ref<RectTransform>(&RectTransform::Of(fill.gameObject()));
  // The handle is 16 taller than the track, so a track of 30 gets one of 46 that stands out 8
  // above and below.
  Image& handle = AddImage("Handle", &track.transform(), {{0.0f, 0.5f}, {}, {26.0f, place.size.y + 16.0f}},
                           Color::FromBytes(230, 230, 230));
  handle.set_raycastTarget(false);
  slider->handleRect = Ref<RectTransform>(&RectTransform::Of(handle.gameObject()));
  return *slider;
}

InputField& AddTextField(const std::string& name, Transform* parent, const Place& place, const std::string& placeholder,
                         int fontSize) {
  Image& face = AddImage(name, parent, place, kTrack);
  InputField* field = face.gameObject().AddComponent<InputField>();
  field->targetGraphic = Ref<Graphic>(&face);
  field->colors = MenuColors();
  Text& text = AddText("Text", &face.transform(), {}, "", fontSize, TextAnchor::kMiddleLeft);
  text.horizontalOverflow = HorizontalWrapMode::kOverflow;  // one line, with the caret at its end
  // The same insets and alignment as the placeholder below, so typed text begins exactly where the
  // hint did. Change both together.
  RectTransform::Of(text.gameObject()).Stretch(14, 4, 14, 4);
  field->textComponent = Ref<Text>(&text);
  Text& hint = AddText("Placeholder", &face.transform(), {}, placeholder, fontSize, TextAnchor::kMiddleLeft, kMuted);
  RectTransform::Of(hint.gameObject()).Stretch(14, 4, 14, 4);
  field->placeholder = Ref<Graphic>(&hint);
  return *field;
}

Image& AddFillBar(const std::string& name, Transform* parent, const Place& place, Color fillColor) {
  // The track takes the suffix and the fill the plain name: "StrengthBar" lies inside
  // "StrengthBarTrack". The position belongs to the track, so a caller who wants to move the bar
  // must go through the fill's parent.
  Image& track = AddCard(name + "Track", parent, place, kTrack);
  Image& fill = AddImage(name, &track.transform(), {}, fillColor);
  RectTransform::Of(fill.gameObject()).Stretch(3, 3, 3, 3);
  fill.set_type(ImageType::kFilled);
  fill.set_fillMethod(FillMethod::kHorizontal);
  fill.set_raycastTarget(false);
  return fill;
}

}  // namespace wk::content::menu
