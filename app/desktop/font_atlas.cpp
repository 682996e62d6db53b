/*
 * Turns a character and a pixel size into a Glyph that says where its coverage sits in a page.
 * GetGlyph looks in the map first; on a miss Rasterise sets the face's size, renders through
 * FreeType and has Place copy the rows into the last page. The face has a single current size,
 * shared by Metrics and Rasterise, so both select theirs before reading from it.
 */
#include "desktop/font_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace wk::desktop {

struct FontAtlas::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

namespace {
constexpr int kPadding = 1;  // empty pixels between glyphs so bilinear sampling stays inside
}

std::unique_ptr<FontAtlas> FontAtlas::Open(const std::string& path, std::string* error) {
  std::unique_ptr<FontAtlas> atlas(new FontAtlas());
  atlas->impl_ = std::make_unique<Impl>();
  if (FT_Init_FreeType(&atlas->impl_->library) != 0) {
    if (error) *error = "cannot start FreeType";
    return nullptr;
  }
  if (FT_New_Face(atlas->impl_->library, path.c_str(), 0, &atlas->impl_->face) != 0) {
    if (error) *error = "cannot read the font " + path;
    return nullptr;
  }
  // Place writes to pages_.back(), so there must be a page from the start.
  atlas->pages_.emplace_back();
  return atlas;
}

FontAtlas::~FontAtlas() {
  if (!impl_) return;
  // The face belongs to the library and has to be released first.
  if (impl_->face) FT_Done_Face(impl_->face);
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

// Rounds to the nearest whole size, then clamps: 12.6 becomes 13, 2 becomes 4 and 300 becomes 256.
// NaN and infinity give 16.
int FontAtlas::RoundSize(float pixelSize) {
  if (!std::isfinite(pixelSize)) return 16;
  return std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
}

void FontAtlas::SelectSize(int px) {
  if (px == currentSize_) return;
  FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(px));
  currentSize_ = px;
}

bool FontAtlas::HasGlyph(char32_t codepoint) const { return FT_Get_Char_Index(impl_->face, codepoint) != 0; }

LineMetrics FontAtlas::Metrics(float pixelSize) {
  SelectSize(RoundSize(pixelSize));
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  // FreeType gives these in 1/64 pixel: an ascender of 832 is 13 pixels.
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.height) / 64.0f};
}

const Glyph& FontAtlas::GetGlyph(char32_t codepoint, float pixelSize) {
  const int px = RoundSize(pixelSize);
  // The size fills the upper 32 bits and the character the lower: 'A' (0x41) at 16 pixels is
  // 0x1000000041. Entries are never erased and the map does not move them, so returned references
  // last as long as the atlas.
  const uint64_t key = (static_cast<uint64_t>(px) << 32) | codepoint;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(key, Rasterise(codepoint, px)).first->second;
}

Glyph FontAtlas::Rasterise(char32_t codepoint, int px) {
  SelectSize(px);
  Glyph g;
  FT_Face face = impl_->face;
  // When the character fails to load, glyph 0, the missing-glyph box, is tried. If that fails too,
  // an empty glyph with no advance is returned and cached.
  if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0 &&
      FT_Load_Glyph(face, 0, FT_LOAD_RENDER | FT_LOAD_NO_BITMAP) != 0) return g;
  const FT_Bitmap& bm = face->glyph->bitmap;
  g.width = static_cast<int>(bm.width);
  g.height = static_cast<int>(bm.rows);
  g.bearingX = face->glyph->bitmap_left;
  g.bearingY = face->glyph->bitmap_top;
  g.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
  // A space has no bitmap but keeps its advance, and takes no room in a page.
  if (g.width > 0 && g.height > 0) Place(g, bm.buffer, bm.pitch);
  return g;
}

// Packs glyphs left to right on shelves. A first glyph of 10 × 14 lands at (1, 1) and moves shelfX
// to 11 and shelfHeight to 15; the next shelf then starts at shelfY 16. Oversized bitmaps are cut
// to fit one page.
void FontAtlas::Place(Glyph& g, const uint8_t* rows, int pitch) {
  const int w = std::min(g.width, AtlasPage::kSize - 2 * kPadding);
  const int h = std::min(g.height, AtlasPage::kSize - 2 * kPadding);
  AtlasPage* page = &pages_.back();
  if (page->shelfX + w + kPadding > AtlasPage::kSize) {  // next shelf
    page->shelfY += page->shelfHeight + kPadding;
    page->shelfX = 0;
    page->shelfHeight = 0;
  }
  if (page->shelfY + h + kPadding > AtlasPage::kSize) {  // page full
    pages_.emplace_back();
    // Growing the vector may move the pages, so the pointer is taken again.
    page = &pages_.back();
  }
  g.page = static_cast<int>(pages_.size() - 1);
  g.x = page->shelfX + kPadding;
  g.y = page->shelfY + kPadding;
  g.width = w;
  g.height = h;
  for (int row = 0; row < h; ++row) {
    std::copy(rows + static_cast<ptrdiff_t>(row) * pitch, rows + static_cast<ptrdiff_t>(row) * pitch + w,
              page->coverage.begin() + static_cast<ptrdiff_t>(g.y + row) * AtlasPage::kSize + g.x);
  }
  page->shelfX += w + kPadding;
  page->shelfHeight = std::max(page->shelfHeight, h + kPadding);
  ++page->version;
}

}  // namespace wk::desktop
