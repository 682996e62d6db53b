#pragma once
// The menu's building blocks, in the dark rounded style of the HUD: panels, buttons whose tint
// shows hover, press and the keyboard selection, tab toggles, sliders and text fields.
#include <functional>
#include <string>

#include "content/ui/ui_builder.h"
#include "platform/render/color.h"

namespace wk {
class InputField;
class Slider;
class Toggle;
}  // namespace wk

namespace wk::content::menu {

// Opaque: the world is not drawn behind a screen-filling menu.
inline constexpr Color kBackdrop = Color::FromBytes(16, 22, 30);
inline constexpr Color kCard = Color::FromBytes(26, 34, 44, 235);
inline constexpr Color kButton = Color::FromBytes(45, 58, 72, 240);
inline constexpr Color kPlay = Color::FromBytes(70, 150, 80, 240);
inline constexpr Color kOffer = Color::FromBytes(200, 140, 40, 240);
inline constexpr Color kTrack = Color::FromBytes(20, 24, 28, 200);
inline constexpr Color kGold = Color::FromBytes(250, 210, 60);
inline constexpr Color kDim = Color::FromBytes(0, 0, 0, 160);
inline constexpr Color kMuted = Color::FromBytes(170, 180, 190);

// A plain card (a rounded dark panel) that pointers pass through.
Image& AddCard(const std::string& name, Transform* parent, const Place& place, Color color = kCard);
// A button with its label in `fontSize`, tinted by its state, running `onClick`.
Button& AddMenuButton(const std::string& name, Transform* parent, const Place& place, const std::string& label,
                      Color color, int fontSize, std::function<void()> onClick);
// A tab: a toggle with a label and a bright bar that shows while it is on.
Toggle& AddTab(const std::string& name, Transform* parent, const Place& place, const std::string& label);
// A choice toggle (quality): like a tab, with a filled face while on.
Toggle& AddChoice(const std::string& name, Transform* parent, const Place& place, const std::string& label);
// A horizontal 0..1 slider with a filled track and a handle.
Slider& AddSlider(const std::string& name, Transform* parent, const Place& place);
// A one-line text field with a placeholder.
InputField& AddTextField(const std::string& name, Transform* parent, const Place& place, const std::string& placeholder,
                         int fontSize);
// A horizontal fill bar inside a dark track; returns the fill.
Image& AddFillBar(const std::string& name, Transform* parent, const Place& place, Color fill);

}  // namespace wk::content::menu
