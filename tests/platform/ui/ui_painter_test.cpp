// What the UI painter draws and in what order: canvases by sort order, trees depth-first in
// sibling order (the reverse of hit testing), skipped objects, colours, textures.
#include <functional>
#include <map>

#include "platform/render/texture_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/text.h"
#include "ui_painter_fixture.h"

namespace wk {
namespace {

// Draws scenes through the UiPainter into a recording painter and checks the order, colours and
// shapes of the calls. Tagged gives each image its own colour and NameOf turns a call's colour
// back into a name, so DrawnNames yields the drawing order as a list of names. AddCanvas adds
// further canvases, nested or at the root, beside the fixture's main one. Some order tests also
// ask events.Raycast, because the image drawn on top must be the one a pointer hits. The colour
// tests below read the recorded calls directly.
class UiPainterOrderTest : public test::UiPainterTest {
 protected:
  std::vector<std::pair<Color, std::string>> ids;

  // An image in a colour of its own, so each drawn call names the image it came from.
  GameObject* Tagged(const std::string& name, Vector2 at, Vector2 size, GameObject* parent = nullptr) {
    // Red counts up in steps of 1/64, which a float holds exactly, so the colours can be compared
    // with ==. Red stays within 1 for up to 64 images per test.
    const Color c(static_cast<float>(ids.size() + 1) / 64.0f, 0.5f, 0.25f);
    ids.emplace_back(c, name);
    return &Colored(name, c, at, size, parent)->gameObject();
  }
  std::string NameOf(const test::PaintCall& call) const {
    for (const auto& [c, name] : ids) {
      // An exact match, so it only works while no tint or group alpha changes the drawn colour.
      if (c == call.color) return name;
    }
    // Shows up in the compared list if something is drawn in a colour that Tagged did not hand
    // out.
    return "?";
  }
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const test::PaintCall& call : Draw()) names.push_back(NameOf(call));
    return names;
  }
  Canvas* AddCanvas(const std::string& name, int sortOrder, GameObject* parent = nullptr) {
    GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    auto* c = go->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }
};

TEST_F(UiPainterOrderTest, DrawsCanvasesBySortOrderAndTreesDepthFirstInSiblingOrder) {
  GameObject* back = Tagged("back", {0, 0}, {400, 400});
  Tagged("back.a", {50, 50}, {100, 100}, back);
  GameObject* b = Tagged("back.b", {100, 100}, {150, 150}, back);
  Tagged("back.b.x", {20, 20}, {60, 60}, b);
  Tagged("front", {300, 300}, {200, 200});
  // It hangs under "back" and shares the main canvas's sort order, yet it must come after the
  // whole main tree, including "front", which is a later sibling of "back".
  Canvas* popup = AddCanvas("popup", 0, back);  // nested: a root of its own, above its parent
  Tagged("popup.panel", {350, 150}, {100, 300}, &popup->gameObject());
  Canvas* over = AddCanvas("over", 3);
  Tagged("over.tip", {200, 200}, {80, 80}, &over->gameObject());
  Canvas* under = AddCanvas("under", -1);  // made last, drawn first
  Tagged("under.bg", {0, 0}, {1280, 720}, &under->gameObject());

  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"under.bg", "back", "back.a", "back.b", "back.b.x", "front",
                                                   "popup.panel", "over.tip"}));

  // Whatever is drawn last at a point is what a pointer there hits.
  std::map<std::string, GameObject*> byName;
  // Find goes by name, so the names in this scene must be unique.
  for (const auto& [c, name] : ids) byName[name] = engine.Find(name);
  const std::vector<test::PaintCall> calls = Draw();
  int probes = 0;
  for (float y = 5; y < 720; y += 25) {
    for (float x = 5; x < 640; x += 25) {
      const test::PaintCall* top = nullptr;
      for (const test::PaintCall& call : calls) {
        // No break here: a later call lies on top of earlier ones, so the last match is the
        // visible one.
        if (call.rect.Contains({x, y})) top = &call;
      }
      // Holds at each probe because "under.bg" fills the whole 1280 by 720 screen.
      ASSERT_NE(top, nullptr);
      ASSERT_EQ(events.Raycast({x, y}), byName[NameOf(*top)]) << "at " << x << ", " << y;
      ++probes;
    }
  }
  EXPECT_GT(probes, 0);
}

TEST_F(UiPainterOrderTest, EqualSortOrdersDrawInTheOrderTheCanvasesWereEnabled) {
  Tagged("main.bg", {0, 0}, {100, 100});
  Canvas* second = AddCanvas("second", 0);
  Tagged("second.bg", {0, 0}, {100, 100}, &second->gameObject());
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"main.bg", "second.bg"}));
  canvas->set_enabled(false);
  canvas->set_enabled(true);  // enabled again: now the later of the two
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"second.bg", "main.bg"}));
  // Hit testing has to follow the new order too: the main canvas is now drawn last and so is hit
  // first.
  EXPECT_EQ(events.Raycast({50, 50}), engine.Find("main.bg"));
}

TEST_F(UiPainterOrderTest, PassesOverInactiveObjectsDisabledGraphicsAndDisabledCanvases) {
  GameObject* hidden = Tagged("hidden", {0, 0}, {100, 100});
  Tagged("hidden.child", {0, 0}, {50, 50}, hidden);
  hidden->SetActive(false);
  GameObject* off = Tagged("off", {0, 0}, {100, 100});
  Tagged("off.child", {0, 0}, {50, 50}, off);
  // Disabling a graphic hides only that graphic, so "off.child" is still drawn, while deactivating
  // "hidden" above takes its child along.
  off->GetComponent<Image>()->set_enabled(false);
  Tagged("gone", {0, 0}, {100, 100});
  // No frame runs before the drawing, so an object already marked for destruction must be passed
  // over as well.
  engine.Destroy(engine.Find("gone"));
  Canvas* disabled = AddCanvas("disabled", 5);
  Tagged("disabled.child", {0, 0}, {100, 100}, &disabled->gameObject());
  disabled->set_enabled(false);
  Canvas* inactive = AddCanvas("inactive", 5);
  Tagged("inactive.child", {0, 0}, {100, 100}, &inactive->gameObject());
  inactive->gameObject().SetActive(false);
  Tagged("shown", {0, 0}, {100, 100});

  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"off.child", "shown"}));
  // Back in its old place: being hidden does not change the sibling order.
  hidden->SetActive(true);
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"hidden", "hidden.child", "off.child", "shown"}));
}

TEST_F(UiPainterOrderTest, TheLiveCanvasesAreFoundWithoutAnEventSystemInstalledFirst) {
  // The fixture's engine already has an event system through the events member, so only a new
  // engine can show that the painter does without one.
  Engine fresh;
  GameObject* root = fresh.CreateGameObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* go = fresh.CreateGameObject("icon", &root->transform());
  RectTransform::Of(*go).set_sizeDelta({10, 10});
  go->AddComponent<Image>()->set_color(Color::red());
  UiPainter freshUi(fresh);
  test::RecordingPainter p;
  freshUi.DrawUi(p);
  ASSERT_EQ(p.calls.size(), 1u);
  EXPECT_EQ(p.calls[0].color, Color::red());
  // With its default anchors the icon sits in the centre: (1280 - 10) / 2 = 635 and (720 - 10) / 2
  // = 355.
  EXPECT_EQ(p.calls[0].rect, Rect(635, 355, 10, 10));
}

class UiPainterColourTest : public test::UiPainterTest {};

TEST_F(UiPainterColourTest, GroupAlphasAndTheSelectableTintReachTheDrawnColour) {
  GameObject* panel = Place("panel", {0, 0}, {400, 400});
  GameObject* row = Place("row", {0, 0}, {400, 100}, panel);
  Image* icon = Colored("icon", {1, 0.5f, 0, 0.8f}, {0, 0}, {50, 50}, row);
  icon->set_tint({0.5f, 0.5f, 0.5f, 1});
  Text* label = Place("label", {0, 50}, {200, 40}, row)->AddComponent<Text>();
  label->set_text("分数");
  auto* outer = panel->AddComponent<CanvasGroup>();
  auto* inner = row->AddComponent<CanvasGroup>();
  outer->set_alpha(0.5f);
  inner->set_alpha(0.5f);

  // Copied, because Draw returns the painter's own list and the next Draw clears it.
  const std::vector<test::PaintCall> calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  // Colour times tint gives red 1 * 0.5 and green 0.5 * 0.5. Alpha also takes both groups: 0.8 *
  // 0.5 * 0.5 = 0.2. The label, opaque and untinted, keeps 0.25.
  EXPECT_FLOAT_EQ(calls[0].color.r, 0.5f);
  EXPECT_FLOAT_EQ(calls[0].color.g, 0.25f);
  EXPECT_FLOAT_EQ(calls[0].color.a, 0.2f);
  EXPECT_EQ(calls[1].kind, test::PaintCall::Kind::kText);
  EXPECT_FLOAT_EQ(calls[1].color.a, 0.25f);

  // The group alphas multiply, so 0 in the outer one is enough whatever the inner one holds.
  outer->set_alpha(0.0f);
  EXPECT_TRUE(Draw().empty()) << "a faded-out panel draws nothing";
}

TEST_F(UiPainterColourTest, ImagesDrawTheirTextureByIndexOrSpriteNameAndThePlainColourWithoutOne) {
  TextureLibrary& lib = TextureLibrary::Of(engine);
  const int wide = lib.Add(Texture::Solid("ui/a_rather_long_sprite_name_wide", Color::green(), 4));
  lib.Add(Texture::Checker("ui/icon", 8, Color::white(), Color::black()));
  // One pixel wide and two tall at four bytes per pixel makes the 8 bytes.
  auto tall = std::make_shared<Texture>("ui/tall", 1, 2, std::vector<uint8_t>(8, 255));
  lib.Add(tall);
  Image* byIndex = Colored("byIndex", Color::white(), {0, 0}, {100, 100});
  byIndex->set_textureIndex(wide);
  Image* byName = Colored("byName", Color(1, 1, 1, 0.5f), {100, 0}, {100, 100});
  byName->set_sprite("ui/icon");
  Image* missing = Colored("missing", Color::red(), {200, 0}, {100, 100});
  missing->set_sprite("ui/nowhere");
  Image* badIndex = Colored("badIndex", Color::blue(), {300, 0}, {100, 100});
  // No texture has this index, so the image falls back to a plain rect in its colour, just as with
  // an unknown sprite name.
  badIndex->set_textureIndex(99);
  Image* fitted = Colored("fitted", Color::white(), {400, 0}, {100, 100});
  fitted->set_sprite("ui/tall");
  fitted->preserveAspect = true;
  RawImage* raw = Place("raw", {500, 0}, {100, 100})->AddComponent<RawImage>();
  raw->texture = wide;
  raw->uvRect = {0.25f, 0.5f, 0.5f, 0.5f};

  const std::vector<test::PaintCall> calls = Draw();
  ASSERT_EQ(calls.size(), 6u);
  EXPECT_EQ(calls[0].texture, lib.Get(wide).get());
  EXPECT_EQ(calls[1].texture, lib.Get("ui/icon").get());
  EXPECT_EQ(calls[1].color, Color(1, 1, 1, 0.5f)) << "the colour tints the sprite";
  EXPECT_EQ(calls[2].kind, test::PaintCall::Kind::kRect);
  EXPECT_EQ(calls[2].color, Color::red());
  EXPECT_EQ(calls[3].kind, test::PaintCall::Kind::kRect);
  EXPECT_EQ(calls[4].texture, tall.get());
  // Height 100 at an aspect of 1 to 2 gives width 50, and the spare 50 is split evenly: 400 + 25 =
  // 425.
  EXPECT_EQ(calls[4].rect, Rect(425, 0, 50, 100)) << "half as wide as tall, centred";
  EXPECT_EQ(calls[5].texture, lib.Get(wide).get());
  EXPECT_EQ(calls[5].uv, raw->uvRect);
}

TEST_F(UiPainterOrderTest, OnlyAShownOpaquePlainImageFillingTheScreenCoversTheWorld) {
  const Vector2 screen{1280, 720};
  struct Case {
    const char* what;
    // Applied to a fresh backdrop that would otherwise cover the screen, so each case tests a
    // single difference.
    std::function<void(Image&)> change;
    bool covers;
  };
  const Case cases[] = {
      {"an opaque backdrop", [](Image&) {}, true},
      {"a translucent one", [](Image& i) { i.set_color(Color(0, 0, 0, 0.9f)); }, false},
      {"one short of the edge", [](Image& i) { RectTransform::Of(i.gameObject()).set_sizeDelta({1279, 720}); }, false},
      {"a hidden one", [](Image& i) { i.gameObject().SetActive(false); }, false},
      {"a disabled one", [](Image& i) { i.set_enabled(false); }, false},
      {"a textured one", [](Image& i) { i.set_sprite("ui/sky"); }, false},
  };
  for (const Case& c : cases) {
    GameObject* menu = Place("menu", {0, 0}, {100, 100});
    // Spans -10 to 1290 and -10 to 730, so it overhangs the screen on all sides. Cut to a width of
    // 1279 it ends at 1269 and leaves a strip open.
    Image* backdrop = Colored("backdrop", Color::black(), {-10, -10}, {1300, 740}, menu);
    c.change(*backdrop);
    EXPECT_EQ(ui.CoversScreen(screen), c.covers) << c.what;
    // The old menu has to be gone before the next case, or its opaque backdrop would still cover
    // the screen there. The frame carries out the destruction.
    engine.Destroy(menu);
    Frames(1);
  }
  // Deeper than a backdrop sits (a picture inside a page inside a panel …): not looked for.
  GameObject* parent = Place("level0", {0, 0}, {1280, 720});
  // Puts kCoverDepth more levels below "level0", so the image is beyond the depth searched
  // although it is opaque and fills the screen.
  for (int depth = 1; depth <= UiPainter::kCoverDepth; ++depth) parent = Place("level", {0, 0}, {1280, 720}, parent);
  Colored("deep", Color::black(), {0, 0}, {1280, 720}, parent);
  EXPECT_FALSE(ui.CoversScreen(screen));
}

}  // namespace
}  // namespace wk
