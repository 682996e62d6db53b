#pragma once
// A Painter2D that records what it is asked to draw, for checking what the UI painter emits.
// Text measures as a fixed-pitch font: each code point `advance` x the pixel size wide, each
// line one pixel size high.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/painter_2d.h"

namespace wk::test {

struct PaintCall {
  enum class Kind { kRect, kQuad, kTexture, kText };
  Kind kind = Kind::kRect;
  Color color;
  Rect rect;                 // rects, textures, text boxes
  Vector2 corners[4];        // quads
  const Texture* texture = nullptr;
  Rect uv;
  std::string text;
  float pixelSize = 0.0f;
  TextAlign align = TextAlign::kUpperLeft;
  TextFlow flow;
};

class RecordingPainter : public Painter2D {
 public:
  Vector2 size{1280.0f, 720.0f};
  float advance = 0.5f;
  std::vector<PaintCall> calls;
  int measures = 0;

  Vector2 screenSize() const override { return size; }
  void FillRect(const Rect& r, Color c) override {
    PaintCall& call = Add(PaintCall::Kind::kRect, c);
    call.rect = r;
  }
  void FillQuad(const Vector2 corners[4], Color c) override {
    PaintCall& call = Add(PaintCall::Kind::kQuad, c);
    for (int i = 0; i < 4; ++i) call.corners[i] = corners[i];
  }
  void DrawTexture(const Rect& r, const Texture& t, Color tint, const Rect& uv) override {
    PaintCall& call = Add(PaintCall::Kind::kTexture, tint);
    call.rect = r;
    call.texture = &t;
    call.uv = uv;
  }
  void DrawText(std::string_view utf8, const Rect& box, float pixelSize, Color c, TextAlign align,
                const TextFlow& flow = {}) override {
    PaintCall& call = Add(PaintCall::Kind::kText, c);
    call.rect = box;
    call.text = std::string(utf8);
    call.pixelSize = pixelSize;
    call.align = align;
    call.flow = flow;
  }
  // Every character `advance` × the size wide, lines one size high; wrapping breaks anywhere.
  Vector2 MeasureText(std::string_view utf8, float pixelSize, const TextFlow& flow = {}) override {
    ++measures;
    const float glyph = advance * pixelSize;
    const int perLine = flow.wrapWidth > 0.0f ? std::max(1, static_cast<int>((flow.wrapWidth + 0.5f) / glyph)) : 1 << 30;
    int lines = 1, column = 0, widest = 0;
    for (char ch : utf8) {
      if (ch == '\n') {
        ++lines;
        column = 0;
      } else if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
        if (column == perLine) {
          ++lines;
          column = 0;
        }
        widest = std::max(widest, ++column);
      }
    }
    return {static_cast<float>(widest) * glyph, static_cast<float>(lines) * pixelSize};
  }
  void PushClip(const Rect&) override {}
  void PopClip() override {}

  std::vector<const PaintCall*> Of(PaintCall::Kind kind) const {
    std::vector<const PaintCall*> out;
    for (const PaintCall& c : calls) {
      if (c.kind == kind) out.push_back(&c);
    }
    return out;
  }

 private:
  PaintCall& Add(PaintCall::Kind kind, Color c) {
    calls.push_back({});
    calls.back().kind = kind;
    calls.back().color = c;
    return calls.back();
  }
};

}  // namespace wk::test
