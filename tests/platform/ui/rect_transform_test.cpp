// Layout of rects in canvas units and screen pixels, at the reference size and on a wide phone.
#include <cmath>

#include "platform/ui/orientation_layout.h"
#include "ui_fixture.h"

namespace wk {
namespace {

// Checks how anchors, pivots, offsets and canvas scaling turn into rects. At 1280x720 one canvas
// unit is one pixel, so expected values can be read directly; at 2400x1080 the same layouts are
// checked with scaled sizes. Make builds a rect under the fixture's canvas or a given parent, and
// many queries pass the screen size as an argument, so they need neither a resize nor a frame. The
// orientation test and the last test change the host's screen size instead. The origin is the
// bottom left, so anchor (1, 1) is the top right corner.
constexpr Vector2 kReference{1280, 720};
constexpr Vector2 kWide{2400, 1080};
// Matching width and height equally at 2400x1080: sqrt(1.875 * 1.5).
const float kWideScale = std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f);

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  const float tol = 0.01f;
  EXPECT_NEAR(r.x, x, tol);
  EXPECT_NEAR(r.y, y, tol);
  EXPECT_NEAR(r.width, w, tol);
  EXPECT_NEAR(r.height, h, tol);
}

class RectTransformTest : public test::UiTest {
 protected:
  // The size is added to the span between the anchors: with equal anchors it is the plain size,
  // and with stretched ones a negative value is an inset. The engine owns the object behind the
  // returned reference.
  RectTransform& Make(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size,
                      GameObject* parent = nullptr) {
    GameObject* go = engine.CreateGameObject("r", &(parent ? parent : &canvas->gameObject())->transform());
    RectTransform& rt = RectTransform::Of(*go);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.set_pivot(pivot);
    rt.set_anchoredPosition(pos);
    rt.set_sizeDelta(size);
    return rt;
  }
};

TEST_F(RectTransformTest, ScaleFactorFollowsTheMatchBetweenWidthAndHeight) {
  struct Case {
    CanvasScaleMode mode;
    float match;
    Vector2 screen;
    float factor;
  } cases[] = {
      {CanvasScaleMode::kScaleWithScreenSize, 0.5f, kReference, 1.0f},
      {CanvasScaleMode::kScaleWithScreenSize, 0.5f, kWide, kWideScale},
      {CanvasScaleMode::kScaleWithScreenSize, 0.0f, kWide, 1.875f},
      {CanvasScaleMode::kScaleWithScreenSize, 1.0f, kWide, 1.5f},
      {CanvasScaleMode::kScaleWithScreenSize, 0.5f, {640, 360}, 0.5f},
      {CanvasScaleMode::kConstantPixelSize, 0.5f, kWide, 1.0f},
  };
  // At 2400x1080 the width ratio is 1.875 and the height ratio 1.5. A match of 0 takes the first,
  // 1 takes the second, and 0.5 takes their geometric mean, about 1.677, which the tolerance tells
  // apart from the plain average of 1.6875.
  for (const Case& c : cases) {
    canvas->scaleMode = c.mode;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(RectTransformTest, ExpandKeepsTheWholeReferenceOnScreenAtAnyShape) {
  canvas->screenMatchMode = CanvasScreenMatchMode::kExpand;
  struct Case {
    Vector2 screen;
    float factor;
  } cases[] = {{kReference, 1.0f}, {{1920, 1080}, 1.5f}, {{720, 1280}, 0.5625f}, {{640, 360}, 0.5f}, {kWide, 1.5f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(canvas->ScaleFactor(c.screen), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
    // Expand uses the smaller of the two ratios, so neither side falls below the reference. For
    // 720x1280 that is 720 / 1280 = 0.5625, giving a canvas 1280 units wide and about 2276 high.
    const Vector2 units = canvas->CanvasSize(c.screen);
    EXPECT_GE(units.x, 1280.0f - 0.01f) << c.screen.x << "x" << c.screen.y;
    EXPECT_GE(units.y, 720.0f - 0.01f) << c.screen.x << "x" << c.screen.y;
  }
}

TEST_F(RectTransformTest, APortraitReferenceServesWhileTheScreenIsTallerThanWide) {
  canvas->screenMatchMode = CanvasScreenMatchMode::kExpand;
  // The upright screens below now scale by this size: 1080x1920 gives 1.5. At 1280x720 it would
  // give 0.5625, so the factor of 1 shows that the landscape reference is used there.
  canvas->portraitReferenceResolution = {720, 1280};
  EXPECT_NEAR(canvas->ScaleFactor({720, 1280}), 1.0f, 1e-4f);
  EXPECT_NEAR(canvas->ScaleFactor({1080, 1920}), 1.5f, 1e-4f);
  EXPECT_NEAR(canvas->ScaleFactor({1280, 720}), 1.0f, 1e-4f) << "landscape keeps its own";
  EXPECT_NEAR(canvas->ScaleFactor({720, 720}), 0.5625f, 1e-4f) << "a square screen is not upright";
}

TEST_F(RectTransformTest, AnOrientationLayoutMovesItsObjectWhenTheScreenTurns) {
  RectTransform& rt = Make({0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.0f}, {-300, 20}, {200, 60});
  auto* layout = rt.gameObject().AddComponent<OrientationLayout>();
  layout->SetPortrait({{0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0, -40}, {600, 80}});
  RectTransform& hidden = Make({0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  hidden.gameObject().AddComponent<OrientationLayout>()->SetPortrait({{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}});
  hidden.gameObject().SetActive(false);

  Screen::SetSize(720, 1280);
  // The frame applies the turn to active objects; no time needs to pass for it.
  engine.Frame(0.0);
  EXPECT_EQ(rt.anchorMin(), Vector2(0.5f, 1.0f));
  EXPECT_EQ(rt.anchoredPosition(), Vector2(0, -40));
  EXPECT_EQ(rt.sizeDelta(), Vector2(600, 80));
  EXPECT_EQ(hidden.anchoredPosition(), Vector2(10, 10)) << "an inactive object waits";
  // No frame runs between this and the check, so the layout has to be applied during activation.
  hidden.gameObject().SetActive(true);
  EXPECT_EQ(hidden.anchoredPosition(), Vector2(-10, -10)) << "and takes its place as it shows";

  Screen::SetSize(1280, 720);
  engine.Frame(0.0);
  EXPECT_EQ(rt.anchorMin(), Vector2(0.5f, 0.0f));
  EXPECT_EQ(rt.pivot(), Vector2(0.5f, 0.0f));
  EXPECT_EQ(rt.anchoredPosition(), Vector2(-300, 20)) << "back where it was made";
  EXPECT_EQ(rt.sizeDelta(), Vector2(200, 60));

  // Made while the screen is upright: in its upright place at once, its own place kept for later.
  Screen::SetSize(720, 1280);
  RectTransform& late = Make({0, 0}, {0, 0}, {0, 0}, {5, 5}, {40, 40});
  // The portrait values take effect inside this call, so the layout must have saved the landscape
  // values before overwriting them, or the object could not return to (5, 5) below.
  late.gameObject().AddComponent<OrientationLayout>()->SetPortrait({{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {40, 40}});
  EXPECT_EQ(late.anchoredPosition(), Vector2(-5, 5));
  Screen::SetSize(1280, 720);
  engine.Frame(0.0);
  EXPECT_EQ(late.anchoredPosition(), Vector2(5, 5));
}

TEST_F(RectTransformTest, DegenerateSettingsScaleByOne) {
  // A reference width of zero would mean dividing by zero, so the factor falls back to exactly 1.
  // The second check restores the reference and does the same for an empty screen.
  canvas->referenceResolution = {0, 720};
  EXPECT_EQ(canvas->ScaleFactor(kWide), 1.0f);
  canvas->referenceResolution = {1280, 720};
  EXPECT_EQ(canvas->ScaleFactor({0, 0}), 1.0f);
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectsAtBothScreenSizes) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect atReference;  // canvas units = pixels
    Rect wideScreen;   // pixels at 2400x1080
  };
  const float s = kWideScale;
  // For the corner row, x is 1280 - 20 - 100 = 1160 and y is 720 - 20 - 50 = 650. On the wide
  // screen the edge is at the real pixel size while inset and width both scale, hence 2400 - 120 *
  // s. The stretched bar is 1280 - 40 = 1240 wide.
  const Case cases[] = {
      {"centred button", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
       {540, 310, 200, 100},
       {1200 - 100 * s, 540 - 50 * s, 200 * s, 100 * s}},
      {"top-right corner inset by 20", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50},
       {1160, 650, 100, 50},
       {2400 - 120 * s, 1080 - 70 * s, 100 * s, 50 * s}},
      {"bottom bar stretched across with 20 insets", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 80},
       {20, 10, 1240, 80},
       {20 * s, 10 * s, 2400 - 40 * s, 80 * s}},
      {"full stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0},
       {0, 0, 1280, 720},
       {0, 0, 2400, 1080}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rt = Make(c.anchorMin, c.anchorMax, c.pivot, c.pos, c.size);
    const Rect r = rt.ScreenRect(kReference);
    ExpectRect(r, c.atReference.x, c.atReference.y, c.atReference.width, c.atReference.height);
    // Canvas units and pixels agree at the reference size, so both queries must return the same
    // rect.
    ExpectRect(rt.CanvasRect(kReference), r.x, r.y, r.width, r.height);
    const Rect w = c.wideScreen;
    ExpectRect(rt.ScreenRect(kWide), w.x, w.y, w.width, w.height);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRect) {
  RectTransform& corner = Make({1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50});
  RectTransform& child = Make({0, 0}, {0, 0}, {0, 0}, {5, 5}, {10, 10}, &corner.gameObject());
  // Stretched over the 100x50 corner with a size of -10, this leaves 90x40, inset by 5 on each
  // side, so it starts at the same point as the child.
  RectTransform& fill = Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}, &corner.gameObject());
  ExpectRect(child.ScreenRect(kReference), 1165, 655, 10, 10);
  ExpectRect(fill.ScreenRect(kReference), 1165, 655, 90, 40);
  const float s = kWideScale;
  ExpectRect(child.ScreenRect(kWide), 2400 - 115 * s, 1080 - 65 * s, 10 * s, 10 * s);
}

TEST_F(RectTransformTest, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  RectTransform& parent = Make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  parent.transform().SetLocalScale({2, 2, 1});
  // The doubled parent ends at (740, 460). The child hangs from that corner and is doubled as
  // well, to 20x20, so it starts at (720, 440).
  RectTransform& child = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}, &parent.gameObject());
  ExpectRect(parent.ScreenRect(kReference), 540, 260, 200, 200);
  ExpectRect(child.ScreenRect(kReference), 720, 440, 20, 20);
  EXPECT_EQ(parent.rect(kReference), Rect(-50, -50, 100, 100)) << "the local rect is unscaled";
}

TEST_F(RectTransformTest, ObjectsWithoutARectTransformPassTheirParentsRectThrough) {
  RectTransform& panel = Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  GameObject* group = engine.CreateGameObject("group", &panel.transform());
  // The group has no rect of its own, so this one anchors to the panel's top right corner at (500,
  // 300) and starts 50 before it on both axes.
  RectTransform& inner = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, group);
  ExpectRect(inner.ScreenRect(kReference), 450, 250, 50, 50);
}

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
  RectTransform& rt = Make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  rt.SetOffsetMin({10, 20});
  EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vector2(0, 0));
  // Moving one corner changes both position and size, so the other corner is checked again. The
  // result is 1280 - 10 - 30 = 1240 wide and 720 - 20 - 40 = 660 high.
  rt.SetOffsetMax({-30, -40});
  EXPECT_EQ(rt.offsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.offsetMax(), Vector2(-30, -40));
  ExpectRect(rt.ScreenRect(kReference), 10, 20, 1240, 660);
  // The insets are taken as left, bottom, right, top: the width is 1280 - 1 - 3 and the height 720
  // - 2 - 4.
  rt.Stretch(1, 2, 3, 4);
  ExpectRect(rt.ScreenRect(kReference), 1, 2, 1276, 714);
}

TEST_F(RectTransformTest, NestedCanvasCoversTheScreenOnItsOwn) {
  RectTransform& panel = Make({0, 0}, {0, 0}, {0, 0}, {100, 100}, {50, 50});
  // With its own canvas the 50x50 panel no longer bounds its children: the inner rect anchors to
  // the screen corner, not to the panel's corner at (150, 150).
  panel.gameObject().AddComponent<Canvas>();
  RectTransform& inside = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 10}, &panel.gameObject());
  ExpectRect(inside.ScreenRect(kReference), 1270, 710, 10, 10);
}

TEST_F(RectTransformTest, HostScreenSizeIsTheDefaultForQueries) {
  RectTransform& rt = Make({1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  Screen::SetSize(2400, 1080);
  // Without an argument the query uses the host's current size, and no frame is needed after the
  // resize.
  const Rect r = rt.ScreenRect();
  EXPECT_NEAR(r.xMax(), 2400, 0.01f);
  EXPECT_NEAR(r.width, 100 * kWideScale, 0.01f);
}

}  // namespace
}  // namespace wk
