#pragma once
// Text: a UTF-8 label. The renderer lays it out inside the rect with the alignment, breaking lines
// at the rect's width unless horizontalOverflow says otherwise; with best fit it shrinks the size
// (down to bestFitMinSize) until the text, so broken, fits.
#include <string>
#include <utility>

#include "platform/ui/graphic.h"

namespace wk {

enum class HorizontalWrapMode : uint8_t { kWrap, kOverflow };

enum class TextAnchor : uint8_t {
  kUpperLeft, kUpperCenter, kUpperRight,
  kMiddleLeft, kMiddleCenter, kMiddleRight,
  kLowerLeft, kLowerCenter, kLowerRight,
};

class Text : public Graphic {
 public:
  const std::string& text() const { return text_; }
  void set_text(std::string t) { text_ = std::move(t); }
  int fontSize() const { return fontSize_; }
  // Sizes below 1 become 1.
  void set_fontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
  TextAnchor alignment() const { return alignment_; }
  void set_alignment(TextAnchor a) { alignment_ = a; }
  bool resizeTextForBestFit() const { return bestFit_; }
  void set_resizeTextForBestFit(bool v) { bestFit_ = v; }
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  float lineSpacing = 1.0f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::kWrap;
  std::string font;  // the renderer's font name; empty for its default

 private:
  std::string text_;
  int fontSize_ = 14;
  TextAnchor alignment_ = TextAnchor::kUpperLeft;
  bool bestFit_ = false;
};

}  // namespace wk
