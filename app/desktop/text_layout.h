#pragma once
// Places the glyphs of a UTF-8 text in a box (screen pixels, y up), for the painter to draw.
#include <string_view>
#include <vector>

#include "desktop/font_atlas.h"
#include "platform/render/painter_2d.h"

namespace wk::desktop {

struct PlacedGlyph {
  const Glyph* glyph;
  Rect rect;  // where its bitmap goes on the screen
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;  // glyphs with a bitmap (spaces take room but are not listed)
  Vector2 size;                     // widest line by the height of all lines
};

// Lines break at '\n' and, with flow.wrapWidth > 0, wherever a line would grow wider than that:
// after spaces and around Chinese characters, else inside an over-long word.
TextLayout LayoutText(FontAtlas& font, std::string_view utf8, const Rect& box, float pixelSize, TextAlign align,
                      const TextFlow& flow = {});

}  // namespace wk::desktop
