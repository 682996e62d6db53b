/*
 * A plain value type whose operations return a new colour and leave their operands unchanged.
 * Channels are not clamped anywhere, so sums and scaling can leave 0..1 and the caller has to
 * bring them back where that matters.
 */
#pragma once
// Linear RGBA colour with float channels in 0..1 (materials, lights, bars, markers, sky).
#include <algorithm>

namespace wk {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  // From 8-bit channels, as colours are usually picked.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // Dividing by 255 maps 255 to exactly 1; 124 becomes about 0.486. No gamma conversion is
    // applied, and inputs outside 0..255 pass through.
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }

  static Color Lerp(Color x, Color y, float t) {
    // Keeps the blend between the two ends: t = 1.5 gives y, not a colour beyond it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Relative luminance, for picking readable text or testing picture content.
  float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

  // Alpha scales too: white() * 0.5f has alpha 0.5, so dimming an opaque colour needs WithAlpha(1)
  // afterwards.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alphas add as well, so two opaque colours sum to alpha 2.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Exact float comparison; colours computed by different routes may differ by rounding.
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace wk
