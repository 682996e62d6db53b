// The battles page's level list: twelve level buttons in two rows, each with its number and three
// stars, made from the button template when the page is first shown.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/ui/menu_pages.h"
#include "content/ui/menu_widgets.h"
#include "menus/battle_button.h"
#include "menus/battle_items.h"
#include "menus/menu_ui.h"
#include "menus/star_group.h"
#include "platform/render/texture_library.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace wk::content::menu {
namespace {

constexpr const char* kStarSprite = "ui/star";
constexpr int kStarSize = 64;
const Vector2 kButtonSize{116.0f, 104.0f};
constexpr float kStarDiameter = 28.0f;
const Color kEmptyStar = Color::FromBytes(70, 80, 92);

// A five-pointed star, point up, white inside and clear outside, its edge smoothed by 4 × 4
// samples per pixel. Rows run from the bottom of the picture up.
std::shared_ptr<Texture> MakeStar() {
  constexpr float kPi = 3.14159265f;
  std::array<Vector2, 10> corners;
  for (int i = 0; i < 10; ++i) {
    // Even corners are the tips at radius 0.5, odd ones the notches at 0.2. Angles start at 90
    // degrees and step by 36, so corner 0 is (0.5, 1.0) and corner 1 about (0.38, 0.66), in
    // coordinates where the picture spans 0 to 1.
    const float radius = i % 2 == 0 ? 0.5f : 0.2f;
    const float angle = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    corners[static_cast<size_t>(i)] = {0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)};
  }
  // Even-odd test: each edge that crosses the point's height to its right flips the answer, so an
  // odd count means inside. Index j trails i and starts at the last corner, which closes the
  // outline.
  auto inside = [&corners](float x, float y) {
    bool in = false;
    for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Vector2 a = corners[i], b = corners[j];
      // The first condition rejects horizontal edges, so the division by b.y - a.y is never by
      // zero.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
  };
  std::vector<uint8_t> rgba(static_cast<size_t>(kStarSize * kStarSize * 4));
  for (int y = 0; y < kStarSize; ++y) {
    for (int x = 0; x < kStarSize; ++x) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) {
        // Sample s lies in column s % 4 and row s / 4 of the pixel, at offsets 0.125, 0.375, 0.625
        // and 0.875; dividing by the picture size brings it into the outline's 0 to 1 range.
        hits += inside((static_cast<float>(x) + (static_cast<float>(s % 4) + 0.5f) / 4.0f) / kStarSize,
                       (static_cast<float>(y) + (static_cast<float>(s / 4) + 0.5f) / 4.0f) / kStarSize);
      }
      uint8_t* p = &rgba[static_cast<size_t>((y * kStarSize + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      // Coverage becomes alpha: 16 hits give 255, 8 give 127, none gives 0.
      p[3] = static_cast<uint8_t>(hits * 255 / 16);
    }
  }
  auto star = std::make_shared<Texture>(kStarSprite, kStarSize, kStarSize, std::move(rgba));
  star->wrap = TextureWrap::kClamp;
  return star;
}

void EnsureStarSprite(Engine& engine) {
  TextureLibrary& textures = TextureLibrary::Of(engine);
  if (textures.IndexOf(kStarSprite) < 0) textures.Add(MakeStar());
}

Image& AddStarImage(const char* name, Transform& parent, Color color) {
  Image& star = AddImage(name, &parent, {{0.5f, 0.5f}, {}, {kStarDiameter, kStarDiameter}}, color);
  star.set_sprite(kStarSprite);
  // Stars lie over the button face, so they must let the pointer through for a tap on them to
  // reach it.
  star.set_raycastTarget(false);
  return star;
}

// The level button: a menu button face, the level number above and three stars below.
void BuildBattleButton(GameObject& root) {
  RectTransform& rt = RectTransform::Of(root);
  rt.set_sizeDelta(kButtonSize);
  // The face gets no label and no click action here. Its place is only a start, since the next
  // line stretches it over the root, whose size was set above.
  Button& face = AddMenuButton("LevelButton", &root.transform(), {{0.5f, 0.5f}, {}, kButtonSize}, "", kButton, 20, {});
  RectTransform::Of(face.gameObject()).Stretch();
  auto* button = root.AddComponent<BattleButton>();
  button->levelText =
      Ref<Text>(&AddText("LevelText", &root.transform(), {{0.5f, 1.0f}, {0.0f, -8.0f}, {100.0f, 54.0f}}, "", 40));
  for (int i = 0; i < 3; ++i) {
    // Gives x of -34, 0 and 34: stars 28 wide with 6 units between them.
    const float x = (static_cast<float>(i) - 1.0f) * (kStarDiameter + 6.0f);
    GameObject& slot = Panel("Star" + std::to_string(i + 1), &root.transform(),
                             {{0.5f, 0.0f}, {x, 12.0f}, {kStarDiameter, kStarDiameter}});
    auto* group = slot.AddComponent<StarGroup>();
    group->emptyStar = Ref<Image>(&AddStarImage("EmptyStar", slot.transform(), kEmptyStar));
    // Both images fill the same spot, and the filled one is added second so that it covers the
    // empty one.
    group->filledStar = Ref<Image>(&AddStarImage("FilledStar", slot.transform(), kGold));
    group->Show(false);
    // Appended from left to right, so the index in this list matches the star's position.
    button->stars.push_back(Ref<StarGroup>(group));
  }
}

}  // namespace

// Puts a BattleItems on the given group and sets it up, without making a level button itself. The
// star sprite is registered first because the template's stars refer to it by name.
BattleItems& BuildBattleLevels(GameObject& group, MenuUI& menu) {
  EnsureStarSprite(group.engine());
  GameObject& levels = Panel("Levels", &group.transform(), {{0.5f, 0.5f}, {0.0f, 12.0f}, {840.0f, 240.0f}});
  auto* items = group.AddComponent<BattleItems>();
  items->menuUI = Ref<MenuUI>(&menu);
  items->buttonsParentTransform = Ref<GameObject>(&levels);
  items->columns = 6;
  // Distance from one button to the next, its size included: 130 by 116. Six columns span 5 * 130
  // + 116 = 766 and two rows 116 + 104 = 220, which fits the 840 by 240 panel. A change of button
  // size or column count has to be checked against that panel.
  items->spacing = {kButtonSize.x + 14.0f, kButtonSize.y + 12.0f};
  // Only the builder function is handed over; BuildBattleButton fills in a root object when the
  // template is used.
  items->battleButtonPrefab = Template{"BattleButton", Vector3::zero(), Quaternion::identity(), BuildBattleButton};
  return *items;
}

}  // namespace wk::content::menu
