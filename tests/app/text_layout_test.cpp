// Text shaping for the UI: UTF-8 decoding, the glyph atlas and alignment in a box.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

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
  // Each byte that cannot belong to a valid sequence gives its own U+FFFD, so the two-byte
  // overlong form gives two and the three-byte surrogate three. A decoder that skipped those
  // checks would read C0 AF as a slash and ED A0 80 as U+D800. F0 9F 90 BE is valid and becomes
  // the single character U+1F43E.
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
    // A machine without a suitable font skips these tests, but a font that is found and cannot be
    // opened is a failure.
    if (path.empty()) GTEST_SKIP() << error;
    font = desktop::FontAtlas::Open(path, &error);
    ASSERT_NE(font, nullptr) << error;
  }
};

TEST_F(TextLayoutTest, ChineseGlyphsAreRasterisedOnFirstUseOnly) {
  ASSERT_TRUE(font->HasGlyph(U'冒'));
  const size_t before = font->glyphCount();
  // The reference is used again after the second GetGlyph call, so the atlas must not move its
  // glyphs when asked for others.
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
    // Coverage is one byte per pixel in rows of kSize, and only pixels more than half covered
    // count as ink.
    for (int x = 0; x < g.width; ++x) ink += page.coverage[static_cast<size_t>(g.y + y) * desktop::AtlasPage::kSize + g.x + x] > 128;
  }
  EXPECT_GT(ink, 20);
}

TEST_F(TextLayoutTest, LinesAreAlignedInTheirBox) {
  // The box runs from 100 to 500 across and from 100 to 300 upwards, so the top edge is at y = 300
  // and the centre at x = 300. The margins below leave room for the blank space around a glyph's
  // ink.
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
  // The line break itself takes no quad, so after the two glyphs of the first line index 2 is the
  // first of the second. Lower on the screen means a smaller y.
  EXPECT_LT(two.glyphs[2].rect.y, two.glyphs[0].rect.y - 20.0f) << "the second line is below";
  EXPECT_NEAR(two.size.x, left.size.x, 0.5f) << "the widest line";
  EXPECT_NEAR(two.size.y, 2.0f * left.size.y, 0.5f);
  EXPECT_TRUE(desktop::LayoutText(*font, " ", box, 24, TextAlign::kUpperLeft).glyphs.empty()) << "spaces take no quad";
}

// The layout's lines, top first: the glyphs sharing a baseline.
std::vector<std::vector<desktop::PlacedGlyph>> Lines(const desktop::TextLayout& layout) {
  std::vector<std::vector<desktop::PlacedGlyph>> lines;
  float baseline = 1e9f;
  for (const desktop::PlacedGlyph& g : layout.glyphs) {
    // rect.y is the glyph's bottom edge, which lies bearingY - height above the baseline, so
    // taking that away gives the baseline back. With a bearing of 20, a height of 24 and a bottom
    // at 96, it is 96 - (20 - 24) = 100.
    const float b = g.rect.y - static_cast<float>(g.glyph->bearingY - g.glyph->height);
    // The huge starting value makes the first glyph open a line, so lines.back() below always has
    // something to return. Glyphs must come line by line, as only the latest baseline is compared.
    if (std::fabs(b - baseline) > 0.5f) {
      lines.emplace_back();
      baseline = b;
    }
    lines.back().push_back(g);
  }
  return lines;
}

TEST_F(TextLayoutTest, WrappedLinesBreakBetweenWordsAndChineseCharactersAndStayInTheBox) {
  struct Case {
    const char* what;
    const char* text;
    float width;
    size_t minLines;
  };
  const Case cases[] = {
      {"words", "Do you want to watch an ad and DOUBLE your points for the next 10 minutes?", 300, 3},
      {"Chinese", "没有足够的冒险点购买此项目，请先去狩猎再回来看看。", 200, 3},
      {"a word wider than the line", "Supercalifragilisticexpialidocious", 120, 2},
  };
  for (const Case& c : cases) {
    const Rect box{50, 50, c.width, 600};
    const TextFlow flow{c.width, 1.0f};
    auto layout = desktop::LayoutText(*font, c.text, box, 24, TextAlign::kUpperLeft, flow);
    const auto lines = Lines(layout);
    EXPECT_GE(lines.size(), c.minLines) << c.what;
    EXPECT_LE(layout.size.x, c.width + 0.5f) << c.what;
    for (const auto& line : lines) {
      EXPECT_LE(line.back().rect.x + line.back().rect.width, box.x + c.width + 1.0f) << c.what << ": inside the box";
      // A space has no quad of its own, but one left at the start of a line would push the first
      // glyph to the right.
      EXPECT_NEAR(line.front().rect.x, box.x, 3.0f) << c.what << ": no line begins with a space";
    }
    auto oneLine = desktop::LayoutText(*font, c.text, box, 24, TextAlign::kUpperLeft);
    // Spaces dropped at a break do not change the count, as they have no quads in either layout.
    EXPECT_EQ(layout.glyphs.size(), oneLine.glyphs.size()) << c.what << ": nothing lost or added";
  }
  // Whole words: "watch" is not split, so the line holding "wat" ends after "watch".
  auto words = desktop::LayoutText(*font, "aaaa watch", {0, 0, 100, 200}, 24, TextAlign::kUpperLeft,
                                   TextFlow{100, 1.0f});
  ASSERT_EQ(Lines(words).size(), 2u);
  EXPECT_EQ(Lines(words)[1].size(), 5u) << "the second line is the whole word";
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverBeginsAWrappedLine) {
  // Glyphs are recognised by address below, which works because the atlas hands out the same Glyph
  // for the same character and size.
  const desktop::Glyph* comma = &font->GetGlyph(U'，', 24);
  const desktop::Glyph* stop = &font->GetGlyph(U'。', 24);
  const float advance = font->GetGlyph(U'一', 24).advance;
  // Four characters fit: the comma, fifth, would begin the second line, so it takes the fourth along.
  for (float width : {4.2f * advance, 5.2f * advance, 3.2f * advance}) {
    auto layout = desktop::LayoutText(*font, "一二三四，五六七八。九", {0, 0, width, 400}, 24, TextAlign::kUpperLeft,
                                      TextFlow{width, 1.0f});
    // The three widths put the breaks in different places. With room for three, the full stop
    // would begin a line after 六七八, so 八 has to move down with it; with room for five, both marks
    // fit at the end of their lines. The extra 0.2 keeps rounding from deciding what fits.
    for (const auto& line : Lines(layout)) {
      EXPECT_NE(line.front().glyph, comma) << width;
      EXPECT_NE(line.front().glyph, stop) << width;
    }
  }
}

TEST_F(TextLayoutTest, LineSpacingSpreadsTheLines) {
  const Rect box{0, 0, 400, 400};
  auto single = desktop::LayoutText(*font, "分数\n冒险点", box, 24, TextAlign::kUpperLeft);
  auto spread = desktop::LayoutText(*font, "分数\n冒险点", box, 24, TextAlign::kUpperLeft, TextFlow{0, 1.5f});
  const float line = font->Metrics(24).lineHeight;
  // Two lines have one gap between them, so going from 1.0 to 1.5 adds half a line height to the
  // total.
  EXPECT_NEAR(spread.size.y - single.size.y, 0.5f * line, 1.0f);
  EXPECT_NEAR(single.glyphs[2].rect.y - spread.glyphs[2].rect.y, 0.5f * line, 1.0f) << "the second line lower";
}

}  // namespace
}  // namespace wk
