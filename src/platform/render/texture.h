#pragma once
// A texture asset: RGBA8 pixels at full resolution, row 0 at the bottom (v = 0). Textures are
// generated in code (checker, noise, gradient) and registered as assets by path; the renderer
// uploads Level(QualitySettings::masterTextureLimit()), so a lower quality halves or quarters
// the resolution that reaches the screen while the asset keeps every pixel.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/color.h"

namespace wk {

enum class TextureWrap { kRepeat, kClamp };

struct TextureImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

class Texture {
 public:
  // Throws std::invalid_argument when the pixel count does not match the size.
  Texture(std::string name, int width, int height, std::vector<uint8_t> rgba);

  static std::shared_ptr<Texture> Solid(std::string name, Color c, int size = 4);
  // `cells` squares per side, alternating a and b.
  static std::shared_ptr<Texture> Checker(std::string name, int size, Color a, Color b, int cells = 8);
  // Tileable value noise of `octaves` layers; `frequency` lattice cells per side on the first.
  static std::shared_ptr<Texture> Noise(std::string name, int size, uint32_t seed, Color low, Color high,
                                        int frequency = 8, int octaves = 4);
  // Vertical gradient from `bottom` (v = 0) to `top` (v = 1).
  static std::shared_ptr<Texture> Gradient(std::string name, int width, int height, Color bottom, Color top);

  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }
  uint64_t version() const { return version_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  TextureWrap wrap = TextureWrap::kRepeat;
  bool bilinear = true;

  // The image at texture step `limit` (0 = full, 1 = half, 2 = quarter; clamped to 0..2):
  // each step averages 2x2 pixels, and no side goes below one pixel.
  TextureImage Level(int limit) const;

 private:
  std::string name_;
  uint64_t id_;
  uint64_t version_ = 1;
  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
};

}  // namespace wk
