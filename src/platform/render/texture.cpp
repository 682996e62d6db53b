/*
 * Builds RGBA8 images from per-pixel colour functions and wraps them in textures that carry a
 * unique id and a version. Each factory checks the size, lets Fill compute the bytes and hands
 * them to the constructor, which checks size and byte count again. SetPixel raises the version, so
 * code that remembers an older number can tell that the pixels changed. Level works on a copy and
 * leaves the stored pixels alone.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

namespace wk {
namespace {
// Atomic, so textures created on different threads still get different ids; the first id is 1.
std::atomic<uint64_t> g_nextTextureId{1};

// Clamping comes first because a value outside 0..255 would wrap in the cast. 0.5 gives 127.5,
// which lround takes to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

std::vector<uint8_t> Fill(int w, int h, const auto& colorAt) {
  // The cast makes the whole product size_t arithmetic instead of int.
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      Color c = colorAt(x, y);
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = ToByte(c.r);
      p[1] = ToByte(c.g);
      p[2] = ToByte(c.b);
      p[3] = ToByte(c.a);
    }
  }
  return px;
}

// Lattice value in 0..1 from a seeded integer hash; coordinates wrap at `period` so it tiles.
float Lattice(int x, int y, int period, uint32_t seed) {
  // The double modulo brings negative coordinates into range: x = -1 with period 8 gives (-1 + 8)
  // % 8 = 7. The multiplications are unsigned, so their overflow wraps by definition.
  uint32_t h = static_cast<uint32_t>((x % period + period) % period) * 0x8da6b343u ^
               static_cast<uint32_t>((y % period + period) % period) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  // Keeps 24 bits, as many as a float holds exactly, so both 0 and 1 can be reached.
  return static_cast<float>(h & 0xffffffu) / static_cast<float>(0xffffff);
}

float ValueNoise(float x, float y, int period, uint32_t seed) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
  // Smoothed weights have zero slope at lattice points, so neighbouring cells join without a
  // visible crease.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  float a = Lattice(x0, y0, period, seed), b = Lattice(x0 + 1, y0, period, seed);
  float c = Lattice(x0, y0 + 1, period, seed), d = Lattice(x0 + 1, y0 + 1, period, seed);
  return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

void RequireSize(int w, int h) {
  if (w < 1 || h < 1 || w > 8192 || h > 8192) throw std::invalid_argument("texture size must be 1..8192 pixels per side");
}
}  // namespace

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> rgba)
    : name_(std::move(name)), id_(g_nextTextureId.fetch_add(1)), width_(width), height_(height), rgba_(std::move(rgba)) {
  // Runs before the byte count is compared, so the product below is taken from sides known to be
  // 1..8192. The message uses name_ because `name` has been moved from.
  RequireSize(width, height);
  if (rgba_.size() != static_cast<size_t>(width) * height * 4) {
    throw std::invalid_argument("texture '" + name_ + "' has " + std::to_string(rgba_.size()) + " bytes for " +
                                std::to_string(width) + "x" + std::to_string(height) + " RGBA pixels");
  }
}

std::shared_ptr<Texture> Texture::Solid(std::string name, Color c, int size) {
  // Must come before Fill: a negative size cast to size_t would ask for an enormous buffer before
  // the constructor could refuse it.
  RequireSize(size, size);
  return std::make_shared<Texture>(std::move(name), size, size, Fill(size, size, [&](int, int) { return c; }));
}

std::shared_ptr<Texture> Texture::Checker(std::string name, int size, Color a, Color b, int cells) {
  RequireSize(size, size);
  // At least one cell, and none narrower than a pixel. With size 4 and 2 cells, x = 0..3 falls in
  // cells 0, 0, 1, 1.
  cells = std::clamp(cells, 1, size);
  auto px = Fill(size, size, [&](int x, int y) { return ((x * cells / size + y * cells / size) % 2 == 0) ? a : b; });
  return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Noise(std::string name, int size, uint32_t seed, Color low, Color high, int frequency,
                                        int octaves) {
  RequireSize(size, size);
  frequency = std::max(frequency, 1);
  octaves = std::clamp(octaves, 1, 8);
  auto px = Fill(size, size, [&](int x, int y) {
    float sum = 0.0f, amplitude = 1.0f, total = 0.0f;
    int period = frequency;
    for (int o = 0; o < octaves; ++o) {
      // With size 64 and period 8 the scale is 0.125, so pixel 64 would land on lattice point 8,
      // which wraps to 0; that is why the edges tile. Each octave doubles the period, halves the
      // amplitude and shifts the seed.
      float scale = static_cast<float>(period) / static_cast<float>(size);
      sum += ValueNoise(static_cast<float>(x) * scale, static_cast<float>(y) * scale, period, seed + static_cast<uint32_t>(o)) * amplitude;
      total += amplitude;
      amplitude *= 0.5f;
      period *= 2;
    }
    // Dividing by the summed amplitudes keeps the blend within 0..1; four octaves add up to 1.875.
    return Color::Lerp(low, high, sum / total);
  });
  return std::make_shared<Texture>(std::move(name), size, size, std::move(px));
}

std::shared_ptr<Texture> Texture::Gradient(std::string name, int width, int height, Color bottom, Color top) {
  RequireSize(width, height);
  auto px = Fill(width, height, [&](int, int y) {
    // A single row has no span to divide by and takes the bottom colour.
    return Color::Lerp(bottom, top, height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f);
  });
  return std::make_shared<Texture>(std::move(name), width, height, std::move(px));
}

Color Texture::GetPixel(int x, int y) const {
  // Reads outside the image return the nearest edge pixel, whatever `wrap` says; SetPixel ignores
  // such coordinates instead.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  ++version_;
}

TextureImage Texture::Level(int limit) const {
  TextureImage img{width_, height_, rgba_};
  for (int step = 0; step < std::clamp(limit, 0, 2); ++step) {
    if (img.width == 1 && img.height == 1) break;
    TextureImage half{std::max(img.width / 2, 1), std::max(img.height / 2, 1), {}};
    half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
    for (int y = 0; y < half.height; ++y) {
      for (int x = 0; x < half.width; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
          int sum = 0, count = 0;
          for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) {
              // Clamping repeats the only row or column when a side is already 1, so four samples
              // are still summed. A width of 5 halves to 2 and reads columns 0 to 3.
              int sx = std::min(x * 2 + dx, img.width - 1), sy = std::min(y * 2 + dy, img.height - 1);
              sum += img.rgba[(static_cast<size_t>(sy) * img.width + sx) * 4 + ch];
              ++count;
            }
          }
          // Adding half the count rounds to nearest: a sum of 6 over 4 samples gives (6 + 2) / 4 =
          // 2.
          half.rgba[(static_cast<size_t>(y) * half.width + x) * 4 + ch] = static_cast<uint8_t>((sum + count / 2) / count);
        }
      }
    }
    img = std::move(half);
  }
  return img;
}

}  // namespace wk
