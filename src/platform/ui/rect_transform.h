#pragma once
// RectTransform: the place and size of a UI object inside its parent's rect.
//   anchorMin/anchorMax  fractions of the parent's rect; equal anchors pin a point, different ones
//                        stretch the object with the parent;
//   pivot                the point of the object's own rect (fractions) that anchoredPosition places
//                        and that scaling keeps still;
//   anchoredPosition     the pivot's offset from the anchor point (the anchors' rect interpolated by
//                        the pivot), in canvas units;
//   sizeDelta            size minus the anchors' span: the size itself for pinned anchors;
//   offsetMin/offsetMax  the rect's lower-left / upper-right corners relative to the anchor corners
//                        (another view of anchoredPosition and sizeDelta).
// Canvas units have their origin at the canvas's lower-left corner, x right and y up; screen pixels
// likewise, from the screen's lower-left corner. The object's Transform adds only its local scale
// (x, y), applied about the pivot and inherited by children; Transform position and rotation do not
// take part in layout. An object without a RectTransform between a RectTransform and its canvas
// passes its parent's rect through unchanged. A canvas's own rect is always the whole screen.
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace wk {

class Canvas;

class RectTransform : public Component {
 public:
  // The object's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& go);

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void set_anchorMin(Vector2 v) { anchorMin_ = v; }
  void set_anchorMax(Vector2 v) { anchorMax_ = v; }
  void set_pivot(Vector2 v) { pivot_ = v; }
  void set_anchoredPosition(Vector2 v) { anchoredPosition_ = v; }
  void set_sizeDelta(Vector2 v) { sizeDelta_ = v; }
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }

  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  // Moves one corner and keeps the other in place.
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretches to the parent's rect with the given insets from its edges (left, bottom, right, top).
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The object's rect in its own space: the pivot at the origin, unscaled.
  Rect rect() const;
  Rect rect(Vector2 screenSize) const;
  // The rect in its canvas's units, and in screen pixels, at the host's screen size or a given one.
  Rect CanvasRect() const;
  Rect CanvasRect(Vector2 screenSize) const;
  Rect ScreenRect() const;
  Rect ScreenRect(Vector2 screenSize) const;

  Canvas* canvas() const;

 private:
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100.0f, 100.0f};
};

// The rect an object occupies in screen pixels (its RectTransform's, or the nearest one above it).
Rect ScreenRectOf(const GameObject& go, Vector2 screenSize);

}  // namespace wk
