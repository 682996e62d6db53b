#pragma once
// Canvas: the root of a UI tree drawn over the whole screen (overlay). Its children are laid out
// in canvas units; the canvas maps them to screen pixels by a scale factor:
//   kConstantPixelSize     factor = constantScaleFactor;
//   kScaleWithScreenSize   factor = 2^lerp(log2(sw / rw), log2(sh / rh), matchWidthOrHeight), so a
//                          layout made at the reference resolution keeps its proportions at any size
//                          (match 0 follows the width, 1 the height, 0.5 both equally); with
//                          screenMatchMode kExpand, factor = min(sw / rw, sh / rh) instead, so the
//                          canvas is never smaller than the reference on either axis and a layout
//                          made for it stays whole on screen at any shape (a phone held upright).
// While the screen is taller than wide (IsPortrait) a set portraitReferenceResolution replaces the
// reference, so a layout can be made for a phone held upright too (OrientationLayout moves its
// pieces).
// The canvas itself always covers the screen: its size in canvas units is screen / factor. A canvas
// placed under another one is a root of its own (it covers the screen too and sorts by its own
// order). The screen size is the host's (Screen); every query also takes an explicit size.
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace wk {

enum class CanvasRenderMode : uint8_t { kScreenSpaceOverlay };
enum class CanvasScaleMode : uint8_t { kConstantPixelSize, kScaleWithScreenSize };
enum class CanvasScreenMatchMode : uint8_t { kMatchWidthOrHeight, kExpand };

class Canvas : public Component {
 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::kScaleWithScreenSize;
  Vector2 referenceResolution{1280.0f, 720.0f};
  Vector2 portraitReferenceResolution{0.0f, 0.0f};  // zero: the same reference in either orientation
  CanvasScreenMatchMode screenMatchMode = CanvasScreenMatchMode::kMatchWidthOrHeight;
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1.0f;
  // Canvases draw in ascending order: a higher order is drawn later and is hit first.
  int sortOrder = 0;

  CanvasRenderMode renderMode() const { return CanvasRenderMode::kScreenSpaceOverlay; }

  static bool IsPortrait(Vector2 screen) { return screen.y > screen.x; }
  // The reference resolution in force for `screen`.
  Vector2 ReferenceFor(Vector2 screen) const;
  // Pixels per canvas unit. Degenerate sizes or settings give 1.
  float ScaleFactor(Vector2 screenSize) const;
  float scaleFactor() const;
  // The canvas's extent in canvas units.
  Vector2 CanvasSize(Vector2 screenSize) const;
  Vector2 size() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// The host's current screen size in pixels, as a vector.
Vector2 ScreenSize();

}  // namespace wk
