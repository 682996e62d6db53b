/*
 * Makes the round buttons and labelled bars of the HUD on top of the general menu and image
 * helpers. The disc texture is drawn in memory and registered under a name, and the buttons then
 * refer to it by that name, so EnsureDiscSprite should run before they are built. Click and hold
 * buttons share one face builder and differ only in how the callbacks are attached.
 */
#include "content/ui/hud_widgets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/ui/menu_widgets.h"
#include "platform/render/texture_library.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_trigger.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wk::content::hud {
namespace {

constexpr int kDiscSize = 128;
const Color kBarBack = Color::FromBytes(20, 24, 28, 180);

// White inside the circle, clear outside, with a one-pixel soft rim so it reads round when scaled.
std::shared_ptr<Texture> MakeDisc() {
  std::vector<uint8_t> rgba(static_cast<size_t>(kDiscSize * kDiscSize * 4));
  const float r = kDiscSize * 0.5f;
  for (int y = 0; y < kDiscSize; ++y) {
    for (int x = 0; x < kDiscSize; ++x) {
      // Distance from the pixel's centre to the disc's centre, hence the half-pixel offset. Alpha
      // falls from 1 to 0 over the last unit before the radius: for x = 127, y = 63 the distance
      // is about 63.5, which gives 0.498 and a stored alpha of 127.
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      const float a = std::clamp(r - d, 0.0f, 1.0f);
      uint8_t* p = &rgba[static_cast<size_t>((y * kDiscSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
    }
  }
  auto disc = std::make_shared<Texture>(kDiscSprite, kDiscSize, kDiscSize, std::move(rgba));
  disc->wrap = TextureWrap::kClamp;
  return disc;
}

Button& RoundFace(const std::string& name, Transform& parent, const Place& place, const std::string& label, Color color,
                  std::function<void()> onClick) {
  // The size test counts bytes, not characters. In UTF-8 a Chinese character here takes three, so
  // two characters (6 bytes) get the larger factor and three (9 bytes) the smaller. A 96 disc with
  // a short label gets 30; on a 60 disc a long label comes to 15 and is raised to the minimum of
  // 16.
  const int fontSize = static_cast<int>(place.size.y * (label.size() > 6 ? 0.26f : 0.32f));
  Button& b = menu::AddMenuButton(name, &parent, place, label, color, std::max(fontSize, 16), std::move(onClick));
  if (Image* face = b.gameObject().GetComponent<Image>()) face->set_sprite(kDiscSprite);
  return b;
}

}  // namespace

void EnsureDiscSprite(Engine& engine) {
  TextureLibrary& textures = TextureLibrary::Of(engine);
  // A negative index means the name is not registered yet; the check keeps repeated calls from
  // adding a second texture.
  if (textures.IndexOf(kDiscSprite) < 0) textures.Add(MakeDisc());
}

Place Disc(Vector2 anchor, Vector2 centre, float diameter) {
  // The anchor is also the pivot: move from the centre to that corner or edge of the disc.
  const Vector2 toPivot{(anchor.x - 0.5f) * diameter, (anchor.y - 0.5f) * diameter};
  // For the attack button, anchor (1, 0), centre (-118, 118) and diameter 150 give a shift of (75,
  // -75), so the stored position is (-43, 43), the disc box's bottom right corner.
  return {anchor, centre + toPivot, {diameter, diameter}};
}

Button& AddRoundButton(const std::string& name, Transform& parent, const Place& place, const std::string& label,
                       Color color, std::function<void()> onClick) {
  return RoundFace(name, parent, place, label, color, std::move(onClick));
}

Button& AddHoldButton(const std::string& name, Transform& parent, const Place& place, const std::string& label,
                      Color color, std::function<void()> onPress, std::function<void()> onRelease) {
  Button& b = RoundFace(name, parent, place, label, color, nullptr);
  auto* trigger = b.gameObject().AddComponent<EventTrigger>();
  // Both callbacks are called without a check, so callers must pass non-empty ones: calling an
  // empty std::function throws.
  trigger->onPointerDown.Add([press = std::move(onPress)](const PointerEventData&) { press(); });
  trigger->onPointerUp.Add([release = std::move(onRelease)](const PointerEventData&) { release(); });
  return b;
}

Image& AddBar(const std::string& name, Transform& parent, const Place& place, const std::string& label, Color fill) {
  Image& back = AddImage(name + "Back", &parent, place, kBarBack);
  back.set_raycastTarget(false);
  Image& bar = AddImage(name, &back.transform(), {}, fill);
  // The inset of 2 leaves the dark back showing as a border around the fill.
  RectTransform::Of(bar.gameObject()).Stretch(2, 2, 2, 2);
  bar.set_type(ImageType::kFilled);
  bar.set_fillMethod(FillMethod::kHorizontal);
  bar.set_raycastTarget(false);
  // Added to the back after the fill, so the text lies over the bar and does not shrink with it. A
  // bar 26 high gets a font of 18.
  Text& text = AddText("Label", &back.transform(), {}, label, static_cast<int>(place.size.y * 0.7f),
                       TextAnchor::kMiddleLeft, Color::FromBytes(255, 255, 255, 230));
  RectTransform::Of(text.gameObject()).Stretch(8, 0, 4, 0);
  return bar;
}

}  // namespace wk::content::hud
