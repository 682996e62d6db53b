#pragma once
// The 2D drawing layer the screen UI draws itself through: batched quads, textures and text,
// in screen pixels with the origin at the bottom-left corner. The desktop front-end implements
// it with OpenGL and a CJK font; tests can implement it to record what is drawn.
#include <string_view>

#include "platform/math/vector2.h"
#include "platform/render/color.h"
#include "platform/math/rect.h"
#include "platform/render/texture.h"

namespace wk {

enum class TextAlign { kUpperLeft, kUpperCenter, kUpperRight, kMiddleLeft, kMiddleCenter, kMiddleRight,
                       kLowerLeft, kLowerCenter, kLowerRight };

// How text runs in its box beyond the '\n' breaks it carries.
struct TextFlow {
  // Lines wider than this (pixels, > 0) break: between words, and between Chinese characters
  // (never before closing punctuation); a word wider than the whole line breaks where it must.
  float wrapWidth = 0.0f;
  float lineSpacing = 1.0f;  // distance between baselines, in font line heights
};

class Painter2D {
 public:
  virtual ~Painter2D() = default;
  virtual Vector2 screenSize() const = 0;
  virtual void FillRect(const Rect& r, Color c) = 0;
  // Any convex quad, corners in order around it (rotated icons, arrows, triangles with two equal corners).
  virtual void FillQuad(const Vector2 corners[4], Color c) = 0;
  // `uv` selects the part of the texture, in 0..1 texture space (v = 0 at the bottom row).
  virtual void DrawTexture(const Rect& r, const Texture& t, Color tint, const Rect& uv = {0, 0, 1, 1}) = 0;
  // UTF-8 text laid out in `box`, lines split at '\n' and as `flow` says; `pixelSize` is the em
  // height.
  virtual void DrawText(std::string_view utf8, const Rect& box, float pixelSize, Color c, TextAlign align,
                        const TextFlow& flow = {}) = 0;
  // Width of the widest line and total height of `utf8` at `pixelSize`, laid out as `flow` says.
  virtual Vector2 MeasureText(std::string_view utf8, float pixelSize, const TextFlow& flow = {}) = 0;
  // Limits drawing to `r` until PopClip (nested clips intersect).
  virtual void PushClip(const Rect& r) = 0;
  virtual void PopClip() = 0;
};

// What the screen UI implements so the renderer can draw it over the world each frame.
class UiDrawHook {
 public:
  virtual ~UiDrawHook() = default;
  virtual void DrawUi(Painter2D& painter) = 0;
  // Whether the UI about to be drawn hides the whole `screen` (pixels) behind something opaque,
  // so the world under it need not be drawn this frame.
  virtual bool CoversScreen(Vector2 /*screen*/) { return false; }
};

}  // namespace wk
