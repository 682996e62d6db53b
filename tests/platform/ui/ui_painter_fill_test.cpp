// The geometry a filled image is drawn with: the area it covers and where that area lies.
#include <cmath>

#include "platform/render/texture_library.h"
#include "ui_painter_fixture.h"

namespace wk {
namespace {

// Area and centroid of everything drawn, as fractions of `r` (the calls must not overlap).
struct Coverage {
  float area = 0.0f;
  // Stays at (0, 0) when nothing is drawn, as an empty area has no centre.
  Vector2 centroid;
};

// Adds up signed area and first moment edge by edge, then divides one by the other to get the
// centroid. Winding does not matter for a drawing as a whole, because the sign cancels in the
// division and fabs drops it from the area. Shapes within one drawing must all wind the same way,
// though, or their areas would cancel out.
Coverage Covered(const std::vector<test::PaintCall>& calls, const Rect& r) {
  float area = 0.0f;
  Vector2 moment;
  auto polygon = [&](const Vector2* p, int n) {
    for (int i = 0; i < n; ++i) {
      const Vector2 a = p[i], b = p[(i + 1) % n];
      const float cross = a.x * b.y - b.x * a.y;
      area += cross * 0.5f;
      // The triangle of the origin, a and b has area cross / 2 and centroid (a + b) / 3; their
      // product is this term.
      moment += (a + b) * (cross / 6.0f);
    }
  };
  for (const test::PaintCall& c : calls) {
    if (c.kind == test::PaintCall::Kind::kQuad) {
      polygon(c.corners, 4);
    } else {
      // Other kinds are described by rect alone, so its corners are listed anticlockwise from the
      // lower left.
      const Vector2 q[4] = {c.rect.min(), {c.rect.xMax(), c.rect.y}, c.rect.max(), {c.rect.x, c.rect.yMax()}};
      polygon(q, 4);
    }
  }
  Coverage out;
  out.area = std::fabs(area) / (r.width * r.height);
  if (area != 0.0f) {
    const Vector2 centre = moment / area;
    out.centroid = {(centre.x - r.x) / r.width, (centre.y - r.y) / r.height};
  }
  return out;
}

struct FillCase {
  // Becomes part of the test's name, so it must be unique and made only of letters, digits and
  // underscores.
  const char* what;
  FillMethod method;
  // What it means depends on the method: 1 is the right for a horizontal fill, the top for a
  // vertical one and the right again for a full circle.
  int origin;
  bool clockwise;
  float amount;
  float area;
  Vector2 centroid;
};

class UiPainterFillTest : public test::UiPainterTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(UiPainterFillTest, CoversTheFilledPartOfItsRect) {
  const FillCase& fc = GetParam();
  // Twice as wide as tall, so angles measured on a square around the pivot are put to the test.
  Image* image = Colored("bar", Color::green(), {100, 100}, {200, 100});
  image->set_type(ImageType::kFilled);
  image->set_fillMethod(fc.method);
  image->fillOrigin = fc.origin;
  image->fillClockwise = fc.clockwise;
  image->set_fillAmount(fc.amount);
  const Rect r(100, 100, 200, 100);

  const std::vector<test::PaintCall>& calls = Draw();
  const Coverage c = Covered(calls, r);
  EXPECT_NEAR(c.area, fc.area, 1e-4f);
  if (fc.area > 0.0f) {
    EXPECT_NEAR(c.centroid.x, fc.centroid.x, 1e-3f);
    EXPECT_NEAR(c.centroid.y, fc.centroid.y, 1e-3f);
  }
  for (const test::PaintCall& call : calls) {
    EXPECT_EQ(call.color, Color::green());
    for (const Vector2& p : call.corners) {
      // The corners describe the shape only in a quad, so for other kinds the loop ends at once.
      if (call.kind != test::PaintCall::Kind::kQuad) break;
      // Area and centroid could still come out right if a part outside the rect made up for one
      // missing inside, so each corner is checked as well.
      EXPECT_GE(p.x, r.x - 1e-3f);
      EXPECT_LE(p.x, r.xMax() + 1e-3f);
      EXPECT_GE(p.y, r.y - 1e-3f);
      EXPECT_LE(p.y, r.yMax() + 1e-3f);
    }
  }
}

// Expected centroids follow from simple shapes. An eighth clockwise from the bottom is the
// triangle (0.5, 0.5), (0.5, 0), (0, 0), with area 0.125 and centroid (1/3, 1/6). Three quarters
// from the right lack only the upper right quarter, centred at 0.75, which gives (0.5 - 0.25 *
// 0.75) / 0.75 = 5/12 on both axes.
INSTANTIATE_TEST_SUITE_P(
    Fills, UiPainterFillTest,
    ::testing::Values(
        FillCase{"HorizontalHalfFromTheLeft", FillMethod::kHorizontal, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        FillCase{"HorizontalHalfFromTheRight", FillMethod::kHorizontal, 1, true, 0.5f, 0.5f, {0.75f, 0.5f}},
        FillCase{"VerticalQuarterFromTheTop", FillMethod::kVertical, 1, true, 0.25f, 0.25f, {0.5f, 0.875f}},
        FillCase{"Radial360HalfClockwiseFromTheBottom", FillMethod::kRadial360, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        FillCase{"Radial360HalfAnticlockwiseFromTheBottom", FillMethod::kRadial360, 0, false, 0.5f, 0.5f, {0.75f, 0.5f}},
        FillCase{"Radial360HalfClockwiseFromTheTop", FillMethod::kRadial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}},
        FillCase{"Radial360QuarterClockwiseFromTheBottom", FillMethod::kRadial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}},
        FillCase{"Radial360EighthReachesTheCorner", FillMethod::kRadial360, 0, true, 0.125f, 0.125f, {1 / 3.0f, 1 / 6.0f}},
        FillCase{"Radial360ThreeQuartersFromTheRight", FillMethod::kRadial360, 1, true, 0.75f, 0.75f, {5 / 12.0f, 5 / 12.0f}},
        FillCase{"Radial180HalfClockwiseFromTheBottom", FillMethod::kRadial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
        FillCase{"Radial90HalfClockwiseFromBottomLeft", FillMethod::kRadial90, 0, true, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},
        FillCase{"Radial90HalfAnticlockwiseFromTopRight", FillMethod::kRadial90, 2, false, 0.5f, 0.5f, {1 / 3.0f, 2 / 3.0f}},
        FillCase{"RadialFullIsTheWholeRect", FillMethod::kRadial360, 3, true, 1.0f, 1.0f, {0.5f, 0.5f}},
        FillCase{"EmptyDrawsNothing", FillMethod::kRadial360, 0, true, 0.0f, 0.0f, {}}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.what); });

class UiPainterFilledSpriteTest : public test::UiPainterTest {};

TEST_F(UiPainterFilledSpriteTest, IsCutNotSqueezed) {
  TextureLibrary::Of(engine).Add(Texture::Checker("hud/bar", 8, Color::white(), Color::black()));
  Image* image = Colored("bar", Color::white(), {100, 100}, {200, 20});
  image->set_sprite("hud/bar");
  image->set_type(ImageType::kFilled);
  image->set_fillMethod(FillMethod::kHorizontal);
  image->fillOrigin = 1;
  image->set_fillAmount(0.25f);
  const std::vector<test::PaintCall>& calls = Draw();
  // A quarter of 200 is 50, kept at the right end: x = 100 + 150 = 250. The texture is cut by the
  // same share, u from 0.75 to 1, so its pattern keeps its scale; squeezing would show the whole
  // of it in the narrow rect.
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, test::PaintCall::Kind::kTexture);
  EXPECT_EQ(calls[0].rect, Rect(250, 100, 50, 20));
  EXPECT_EQ(calls[0].uv, Rect(0.75f, 0, 0.25f, 1));
}

}  // namespace
}  // namespace wk
