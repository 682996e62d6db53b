#pragma once
// Glyphs rasterised with FreeType on first use into 8-bit coverage pages, so the thousands of
// Chinese characters cost nothing until a text shows them. CPU side only; the painter uploads
// a page again when its version changes.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace wk::desktop {

struct Glyph {
  int page = 0;
  int x = 0, y = 0;           // top-left corner in the page, rows counted from the page's first row
  int width = 0, height = 0;  // pixels
  int bearingX = 0;           // pen to the bitmap's left edge
  int bearingY = 0;           // baseline up to the bitmap's top edge
  float advance = 0.0f;       // pen movement to the next glyph
};

struct AtlasPage {
  static constexpr int kSize = 1024;
  std::vector<uint8_t> coverage = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize);
  uint64_t version = 1;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;  // packing cursor
};

struct LineMetrics {
  float ascender = 0.0f;  // baseline to the top of the line
  float lineHeight = 0.0f;
};

class FontAtlas {
 public:
  // Null with `*error` set when FreeType cannot read the font file.
  static std::unique_ptr<FontAtlas> Open(const std::string& path, std::string* error);
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Pixel sizes are rounded and kept within 4..256. Characters the font lacks get its
  // missing-glyph box.
  const Glyph& GetGlyph(char32_t codepoint, float pixelSize);
  LineMetrics Metrics(float pixelSize);
  const std::vector<AtlasPage>& pages() const { return pages_; }
  size_t glyphCount() const { return glyphs_.size(); }
  bool HasGlyph(char32_t codepoint) const;

 private:
  FontAtlas() = default;
  static int RoundSize(float pixelSize);
  void SelectSize(int px);
  Glyph Rasterise(char32_t codepoint, int px);
  void Place(Glyph& g, const uint8_t* rows, int pitch);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<AtlasPage> pages_;
  int currentSize_ = 0;
};

}  // namespace wk::desktop
