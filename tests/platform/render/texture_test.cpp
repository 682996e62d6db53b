// Generated textures, their quality levels, and material texture slots.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "platform/render/texture_library.h"
#include "support/engine_fixture.h"

namespace wk {
namespace {

// Builds small textures and checks their pixels, their reduced versions and the way a material
// picks the texture it draws. Texture tests call the factories directly and read pixels back, so
// expected values follow from the sizes and colours passed in. Material tests store textures under
// property names. Library tests use the engine's one shared library, and the last of them joins
// both sides: a material with no texture of its own falls back to a library index.
TEST(TextureTest, EachQualityStepHalvesTheResolutionAndAveragesThePixels) {
  // 1-pixel cells: every 2x2 block holds two of each colour.
  auto checker = Texture::Checker("c", 64, Color::white(), Color::black(), 64);
  struct Case {
    int limit, size;
  };
  // Each step halves the side, 64 to 32 to 16, and reduction stops there: limit 5 gives the same
  // 16 as limit 2. A negative limit acts like 0, full size.
  for (Case c : {Case{0, 64}, Case{1, 32}, Case{2, 16}, Case{5, 16}, Case{-1, 64}}) {
    TextureImage img = checker->Level(c.limit);
    EXPECT_EQ(img.width, c.size) << "limit " << c.limit;
    EXPECT_EQ(img.height, c.size);
    // Four bytes per pixel. This is an ASSERT because reading rgba[0] below would run past an
    // empty buffer.
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(c.size * c.size * 4));
    if (c.limit > 0) {
      // Two white and two black pixels give (255 + 255 + 0 + 0) / 4 = 127.5, so the tolerance of 1
      // accepts rounding either way.
      EXPECT_NEAR(img.rgba[0], 128, 1) << "black and white average to grey";
    }
  }
  auto tiny = Texture::Solid("s", Color::red(), 2);
  // Two halvings of a side of 2 would give 2, 1, then 0; the side is held at 1.
  TextureImage quarter = tiny->Level(2);
  EXPECT_EQ(quarter.width, 1) << "never below one pixel";
  EXPECT_EQ(quarter.rgba[0], 255);
  EXPECT_EQ(tiny->width(), 2) << "the asset keeps its pixels";
}

TEST(TextureTest, GeneratedPatternsHaveTheirColoursWhereExpected) {
  // Two cells across 16 pixels make cells of 8. Pixel (15, 0) lies in cell (1, 0), the other
  // colour, while (15, 15) lies in cell (1, 1), back to the first.
  auto checker = Texture::Checker("c", 16, Color::red(), Color::blue(), 2);
  EXPECT_EQ(checker->GetPixel(0, 0), Color::red());
  EXPECT_EQ(checker->GetPixel(15, 0), Color::blue());
  EXPECT_EQ(checker->GetPixel(15, 15), Color::red());
  // With 11 rows, row 5 sits exactly halfway, 5 / 10 = 0.5. A byte channel cannot hold 0.5
  // exactly, hence the small tolerance there.
  auto gradient = Texture::Gradient("g", 4, 11, Color::black(), Color::white());
  EXPECT_EQ(gradient->GetPixel(0, 0), Color::black()) << "row 0 is the bottom";
  EXPECT_EQ(gradient->GetPixel(0, 10), Color::white());
  EXPECT_NEAR(gradient->GetPixel(2, 5).r, 0.5f, 0.01f);
}

TEST(TextureTest, NoiseIsDeterministicVariedAndTiles) {
  const Color low = Color::black(), high = Color::white();
  auto a = Texture::Noise("n", 64, 3, low, high);
  auto b = Texture::Noise("n", 64, 3, low, high);
  auto c = Texture::Noise("n", 64, 4, low, high);
  EXPECT_EQ(a->pixels(), b->pixels());
  EXPECT_NE(a->pixels(), c->pixels());
  float minV = 1, maxV = 0, seam = 0, inner = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      float v = a->GetPixel(x, y).r;
      minV = std::min(minV, v);
      maxV = std::max(maxV, v);
    }
    // Columns 63 and 0 touch when the texture repeats. Columns 31 and 32 are ordinary neighbours
    // and give the scale of a normal step.
    seam += std::fabs(a->GetPixel(63, y).r - a->GetPixel(0, y).r);
    inner += std::fabs(a->GetPixel(31, y).r - a->GetPixel(32, y).r);
  }
  EXPECT_GT(maxV - minV, 0.3f);
  EXPECT_LT(seam, inner * 3.0f + 0.5f) << "the right edge runs on into the left one";
}

TEST(TextureTest, PixelsMustMatchTheSize) {
  // A 2x2 image needs 2 * 2 * 4 = 16 bytes, so 15 is one short.
  EXPECT_THROW(Texture("t", 2, 2, std::vector<uint8_t>(15)), std::invalid_argument);
  EXPECT_THROW(Texture::Solid("t", Color::white(), 0), std::invalid_argument);
}

TEST(MaterialTest, TexturesAreFoundByPropertyAndMainTexIsTheMainTexture) {
  Material m("skin");
  auto skin = Texture::Solid("skin", Color::green());
  auto tattoo = Texture::Solid("tattoo", Color::red());
  m.SetTexture("_MainTex", skin);
  m.SetTexture("_DetailTex", tattoo);
  EXPECT_EQ(m.mainTexture(), skin);
  EXPECT_EQ(m.GetTexture("_DetailTex"), tattoo);
  EXPECT_EQ(m.GetTexture("_Missing"), nullptr);
  // Setting null empties the slot, so HasTexture does not report a slot holding null.
  m.SetTexture("_DetailTex", nullptr);
  EXPECT_FALSE(m.HasTexture("_DetailTex"));
  // The copy has its own colour but points to the same texture object, as the last check shows.
  auto copy = std::make_shared<Material>(m);
  copy->color = Color::red();
  EXPECT_EQ(m.color, Color::white()) << "a copy changes one object's look alone";
  EXPECT_EQ(copy->mainTexture(), skin);
}

}  // namespace
}  // namespace wk

namespace wk {
namespace {

class TextureLibraryTest : public test::EngineTest {};

TEST_F(TextureLibraryTest, TexturesKeepTheirIndexAndAreFoundByName) {
  // Find only looks, so it gives null until Of has created the library.
  EXPECT_EQ(TextureLibrary::Find(engine), nullptr);
  TextureLibrary& lib = TextureLibrary::Of(engine);
  EXPECT_EQ(&TextureLibrary::Of(engine), &lib) << "one per engine";
  EXPECT_EQ(lib.Add(Texture::Solid("SkinTexture_0", Color::red())), 0);
  EXPECT_EQ(lib.Add(Texture::Solid("SkinTexture_1", Color::green())), 1);
  auto replacement = Texture::Solid("SkinTexture_0", Color::blue());
  EXPECT_EQ(lib.Add(replacement), 0) << "same name, same index";
  EXPECT_EQ(lib.Get(0), replacement);
  EXPECT_EQ(lib.Get("SkinTexture_1")->GetPixel(0, 0), Color::green());
  EXPECT_EQ(lib.IndexOf("missing"), -1);
  EXPECT_EQ(lib.Get(7), nullptr);
  EXPECT_EQ(lib.Get(-1), nullptr);
  EXPECT_EQ(lib.Add(nullptr), -1);
  EXPECT_EQ(lib.count(), 2);
}

TEST_F(TextureLibraryTest, AMaterialDrawsItsOwnTextureElseTheLibrarysAtItsIndex) {
  TextureLibrary& lib = TextureLibrary::Of(engine);
  lib.Add(Texture::Solid("a", Color::red()));
  auto b = Texture::Solid("b", Color::green());
  lib.Add(b);
  Material m;
  EXPECT_EQ(m.ResolveMainTexture(&lib), nullptr);
  m.mainTextureIndex = 1;
  EXPECT_EQ(m.ResolveMainTexture(&lib), b);
  EXPECT_EQ(m.ResolveMainTexture(nullptr), nullptr);
  auto own = Texture::Solid("own", Color::white());
  // The index is still 1 here, so this shows that the material's own texture wins over it.
  m.SetMainTexture(own);
  EXPECT_EQ(m.ResolveMainTexture(&lib), own);
}

}  // namespace
}  // namespace wk
