#include "desktop/text_layout.h"

#include <algorithm>
#include <cmath>

#include "desktop/utf8.h"

namespace wk::desktop {
namespace {
bool IsLeft(TextAlign a) { return a == TextAlign::kUpperLeft || a == TextAlign::kMiddleLeft || a == TextAlign::kLowerLeft; }
bool IsRight(TextAlign a) { return a == TextAlign::kUpperRight || a == TextAlign::kMiddleRight || a == TextAlign::kLowerRight; }
bool IsUpper(TextAlign a) { return a == TextAlign::kUpperLeft || a == TextAlign::kUpperCenter || a == TextAlign::kUpperRight; }
bool IsLower(TextAlign a) { return a == TextAlign::kLowerLeft || a == TextAlign::kLowerCenter || a == TextAlign::kLowerRight; }
}  // namespace

TextLayout LayoutText(FontAtlas& font, std::string_view utf8, const Rect& box, float pixelSize, TextAlign align) {
  TextLayout out;
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<std::u32string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == U'\n') {
      lines.emplace_back(text.data() + start, i - start);
      start = i + 1;
    }
  }
  const LineMetrics m = font.Metrics(pixelSize);
  std::vector<float> widths;
  for (std::u32string_view line : lines) {
    float w = 0.0f;
    for (char32_t c : line) w += font.GetGlyph(c, pixelSize).advance;
    widths.push_back(w);
    out.size.x = std::max(out.size.x, w);
  }
  out.size.y = m.lineHeight * static_cast<float>(lines.size());

  const float top = box.y + box.height;
  float blockTop = IsUpper(align) ? top : IsLower(align) ? box.y + out.size.y : box.y + (box.height + out.size.y) * 0.5f;
  for (size_t l = 0; l < lines.size(); ++l) {
    // Whole pixels keep glyph bitmaps sharp.
    const float baseline = std::round(blockTop - m.ascender - m.lineHeight * static_cast<float>(l));
    float pen = IsLeft(align) ? box.x : IsRight(align) ? box.x + box.width - widths[l] : box.x + (box.width - widths[l]) * 0.5f;
    pen = std::round(pen);
    for (char32_t c : lines[l]) {
      const Glyph& g = font.GetGlyph(c, pixelSize);
      if (g.width > 0 && g.height > 0) {
        out.glyphs.push_back({&g, {pen + static_cast<float>(g.bearingX), baseline + static_cast<float>(g.bearingY - g.height),
                                   static_cast<float>(g.width), static_cast<float>(g.height)}});
      }
      pen += g.advance;
    }
  }
  return out;
}

}  // namespace wk::desktop
