/*
 * Turns UTF-8 text into positioned glyph rectangles. LayoutText decodes the text, splits it at
 * newlines and has BreakParagraph wrap each piece into measured lines. Only then is the size of
 * the whole block known, which the vertical alignment needs, so glyphs are placed in a second
 * pass. Both passes take advances from the same font at the same pixel size, which keeps measured
 * widths and drawn positions in step.
 */
#include "desktop/text_layout.h"

#include <algorithm>
#include <cmath>

#include "desktop/utf8.h"

namespace wk::desktop {
namespace {
// An alignment that is neither left nor right is centred, and one that is neither upper nor lower
// is in the middle.
bool IsLeft(TextAlign a) { return a == TextAlign::kUpperLeft || a == TextAlign::kMiddleLeft || a == TextAlign::kLowerLeft; }
bool IsRight(TextAlign a) { return a == TextAlign::kUpperRight || a == TextAlign::kMiddleRight || a == TextAlign::kLowerRight; }
bool IsUpper(TextAlign a) { return a == TextAlign::kUpperLeft || a == TextAlign::kUpperCenter || a == TextAlign::kUpperRight; }
bool IsLower(TextAlign a) { return a == TextAlign::kLowerLeft || a == TextAlign::kLowerCenter || a == TextAlign::kLowerRight; }

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

// Ideographs, kana, hangul and full-width forms: a line may break on either side of them.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Marks that close a phrase stay at the end of its line.
bool StaysWithPrevious(char32_t c) {
  switch (c) {
    case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')': case U']': case U'%':
    case U'，': case U'。': case U'、': case U'！': case U'？': case U'；': case U'：': case U'）':
    case U'」': case U'』': case U'》': case U'〉': case U'】': case U'…': case U'％':
      return true;
    default:
      return false;
  }
}

// Whether a new line may begin at text[i] (i > 0).
bool CanBreakBefore(std::u32string_view text, size_t i) {
  const char32_t prev = text[i - 1], c = text[i];
  // Tested before the wide rule because full-width punctuation is wide too: no line starts with
  // '，', yet one may start right after it.
  if (IsSpace(c) || StaysWithPrevious(c)) return false;
  return IsSpace(prev) || IsWide(prev) || IsWide(c);
}

std::u32string_view TrimEnd(std::u32string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// `text` is a view into the string decoded by LayoutText, so a Line must not outlive it.
struct Line {
  std::u32string_view text;
  float width = 0.0f;
};

// One paragraph broken into lines no wider than `wrap` where it can be (wrap <= 0: one line).
void BreakParagraph(FontAtlas& font, std::u32string_view para, float pixelSize, float wrap, std::vector<Line>& out) {
  auto widthOf = [&](std::u32string_view s) {
    float w = 0.0f;
    for (char32_t c : s) w += font.GetGlyph(c, pixelSize).advance;
    return w;
  };
  size_t start = 0;
  while (true) {
    // Where the current line could last be broken; npos while it has no such place.
    size_t lastBreak = std::u32string_view::npos;
    float width = 0.0f;
    size_t i = start;
    for (; i < para.size(); ++i) {
      // Checked before the width test, so the character that overflows can itself begin the next
      // line.
      if (i > start && CanBreakBefore(para, i)) lastBreak = i;
      const float advance = font.GetGlyph(para[i], pixelSize).advance;
      // Spaces may hang past the edge; they are trimmed from the line's end.
      if (wrap > 0.0f && i > start && !IsSpace(para[i]) && width + advance > wrap + 0.5f) break;
      width += advance;
    }
    // The remainder fits. An empty paragraph also ends here and adds an empty line, so blank lines
    // keep their height.
    if (i >= para.size()) {
      const std::u32string_view rest = TrimEnd(para.substr(start));
      out.push_back({rest, widthOf(rest)});
      return;
    }
    // With advances of 10 and a wrap of 45, "ab cde" overflows at 'd' and goes back to the break
    // before 'c', giving "ab" and "cde". "abcdef" has no break and is cut at 'e'. The `i > start`
    // test above leaves at least one character on a line, so the loop always advances.
    const size_t end = lastBreak != std::u32string_view::npos ? lastBreak : i;
    const std::u32string_view line = TrimEnd(para.substr(start, end - start));
    out.push_back({line, widthOf(line)});
    start = end;
    while (start < para.size() && IsSpace(para[start])) ++start;
    if (start >= para.size()) return;
  }
}

}  // namespace

TextLayout LayoutText(FontAtlas& font, std::string_view utf8, const Rect& box, float pixelSize, TextAlign align,
                      const TextFlow& flow) {
  TextLayout out;
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<Line> lines;
  size_t start = 0;
  // Runs one step past the end to close the last paragraph; "a\n" therefore gives two lines.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      BreakParagraph(font, std::u32string_view(text.data() + start, i - start), pixelSize, flow.wrapWidth, lines);
      start = i + 1;
    }
  }
  const LineMetrics m = font.Metrics(pixelSize);
  const float step = m.lineHeight * (flow.lineSpacing > 0.0f ? flow.lineSpacing : 1.0f);
  for (const Line& line : lines) out.size.x = std::max(out.size.x, line.width);
  // Spacing applies between lines only: three lines of height 20 at spacing 1.5 take 20 + 2 * 30 =
  // 80.
  out.size.y = lines.empty() ? 0.0f : m.lineHeight + step * static_cast<float>(lines.size() - 1);

  const float top = box.y + box.height;
  // y points up, so the block hangs down from blockTop. A block of 40 centred in a box of 100 at y
  // 0 starts at 70, leaving 30 above and below.
  float blockTop = IsUpper(align) ? top : IsLower(align) ? box.y + out.size.y : box.y + (box.height + out.size.y) * 0.5f;
  for (size_t l = 0; l < lines.size(); ++l) {
    // Whole pixels keep glyph bitmaps sharp.
    const float baseline = std::round(blockTop - m.ascender - step * static_cast<float>(l));
    const float w = lines[l].width;
    float pen = IsLeft(align) ? box.x : IsRight(align) ? box.x + box.width - w : box.x + (box.width - w) * 0.5f;
    pen = std::round(pen);
    for (char32_t c : lines[l].text) {
      const Glyph& g = font.GetGlyph(c, pixelSize);
      if (g.width > 0 && g.height > 0) {
        // bearingY is the bitmap's top above the baseline, so subtracting the height gives its
        // bottom edge: 12 - 15 puts it 3 pixels below. The layout keeps a pointer to the font's
        // glyph and must not be used after that glyph is gone.
        out.glyphs.push_back({&g, {pen + static_cast<float>(g.bearingX), baseline + static_cast<float>(g.bearingY - g.height),
                                   static_cast<float>(g.width), static_cast<float>(g.height)}});
      }
      pen += g.advance;
    }
  }
  return out;
}

}  // namespace wk::desktop
