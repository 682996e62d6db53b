#pragma once
// The HUD's building blocks: round buttons (a disc sprite tinted by the button's state), buttons
// that act on press and release, and labelled bars.
#include <functional>
#include <string>

#include "content/ui/ui_builder.h"
#include "platform/render/color.h"

namespace wk {
class Engine;
class Image;
}  // namespace wk

namespace wk::content::hud {

inline constexpr const char* kDiscSprite = "ui/disc";

// Registers the disc sprite with the engine's textures (once).
void EnsureDiscSprite(Engine& engine);

// A disc of `diameter` whose centre sits at `centre` from the `anchor` point of its parent.
Place Disc(Vector2 anchor, Vector2 centre, float diameter);

// A round button with a centred label that runs `onClick` when clicked.
Button& AddRoundButton(const std::string& name, Transform& parent, const Place& place, const std::string& label,
                       Color color, std::function<void()> onClick);
// A round button that runs `onPress` when a pointer goes down on it and `onRelease` when it comes up.
Button& AddHoldButton(const std::string& name, Transform& parent, const Place& place, const std::string& label,
                      Color color, std::function<void()> onPress, std::function<void()> onRelease);
// A labelled bar: a dark back with a horizontal fill; returns the fill.
Image& AddBar(const std::string& name, Transform& parent, const Place& place, const std::string& label, Color fill);

}  // namespace wk::content::hud
