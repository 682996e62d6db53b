// Text shaping for the UI: UTF-8 decoding, the glyph atlas and alignment in a box.
#include <gtest/gtest.h>

#include "desktop/font_locator.h"
#include "desktop/text_layout.h"
#include "desktop/utf8.h"

namespace wk {
namespace {

TEST(Utf8Test, DecodesChineseAndReplacesBrokenSequences) {
  EXPECT_EQ(desktop::DecodeUtf8("分数：0"), (std::u32string{U'分', U'数', U'：', U'0'}));
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string decoded;
  };
  const Case cases[] = {
      {"cut short", "a\xe5\x88", U"a\uFFFD\uFFFD"},
      {"stray continuation", "\x80z", U"\uFFFDz"},
      {"overlong slash", "\xc0\xaf", U"\uFFFD\uFFFD"},
      {"surrogate", "\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"four bytes", "\xf0\x9f\x90\xbe", U"\U0001F43E"},
  };
  for (const Case& c : cases) EXPECT_EQ(desktop::DecodeUtf8(c.bytes), c.decoded) << c.what;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  std::unique_ptr<desktop::FontAtlas> font;
  void SetUp() override {
    std::string error;
    std::string path = desktop::FindCjkFont(&error);
    if (path.empty()) GTEST_SKIP() << error;
    font = desktop::FontAtlas::Open(path, &error);
    ASSERT_NE(font, nullptr) << error;
  }
};

TEST_F(TextLayoutTest, ChineseGlyphsAreRasterisedOnFirstUseOnly) {
  ASSERT_TRUE(font->HasGlyph(U'冒'));
  const size_t before = font->glyphCount();
  const desktop::Glyph& g = font->GetGlyph(U'冒', 32);
  EXPECT_GT(g.width, 10);
  EXPECT_GT(g.height, 10);
  EXPECT_GT(g.advance, 20.0f);
  EXPECT_EQ(font->glyphCount(), before + 1);
  const uint64_t version = font->pages()[0].version;
  font->GetGlyph(U'冒', 32.2f);  // rounds to the same size
  EXPECT_EQ(font->glyphCount(), before + 1);
  EXPECT_EQ(font->pages()[0].version, version) << "nothing new to upload";
  // Its bitmap holds ink where the atlas says it is.
  int ink = 0;
  const auto& page = font->pages()[static_cast<size_t>(g.page)];
  for (int y = 0; y < g.height; ++y) {
    for (int x = 0; x < g.width; ++x) ink += page.coverage[static_cast<size_t>(g.y + y) * desktop::AtlasPage::kSize + g.x + x] > 128;
  }
  EXPECT_GT(ink, 20);
}

TEST_F(TextLayoutTest, LinesAreAlignedInTheirBox) {
  const Rect box{100, 100, 400, 200};
  auto left = desktop::LayoutText(*font, "冒险点", box, 24, TextAlign::kUpperLeft);
  auto right = desktop::LayoutText(*font, "冒险点", box, 24, TextAlign::kLowerRight);
  auto centre = desktop::LayoutText(*font, "冒险点", box, 24, TextAlign::kMiddleCenter);
  ASSERT_EQ(left.glyphs.size(), 3u);
  EXPECT_NEAR(left.glyphs[0].rect.x, 100.0f, 4.0f);
  EXPECT_LE(left.glyphs[0].rect.y + left.glyphs[0].rect.height, 300.5f) << "inside the top edge";
  EXPECT_GT(left.glyphs[0].rect.y, 250.0f);
  EXPECT_NEAR(right.glyphs[2].rect.x + right.glyphs[2].rect.width, 500.0f, 4.0f);
  EXPECT_GE(right.glyphs[2].rect.y, 99.5f);
  EXPECT_LT(right.glyphs[2].rect.y, 130.0f);
  const float mid = centre.glyphs[1].rect.x + centre.glyphs[1].rect.width * 0.5f;
  EXPECT_NEAR(mid, 300.0f, 4.0f);

  auto two = desktop::LayoutText(*font, "分数\n冒险点", box, 24, TextAlign::kUpperLeft);
  ASSERT_EQ(two.glyphs.size(), 5u);
  EXPECT_LT(two.glyphs[2].rect.y, two.glyphs[0].rect.y - 20.0f) << "the second line is below";
  EXPECT_NEAR(two.size.x, left.size.x, 0.5f) << "the widest line";
  EXPECT_NEAR(two.size.y, 2.0f * left.size.y, 0.5f);
  EXPECT_TRUE(desktop::LayoutText(*font, " ", box, 24, TextAlign::kUpperLeft).glyphs.empty()) << "spaces take no quad";
}

}  // namespace
}  // namespace wk
