/*
 * Resolves anchors, pivots, offsets and scales into rects in local, canvas or screen space.
 * FrameOf climbs from an object to the nearest canvas, or to the top of the hierarchy, and builds
 * each frame from its parent's on the way back down. The public rect methods convert that frame,
 * and nothing is cached, so each query walks the chain again. The offset setters are the inverse
 * side, turning edge positions back into sizeDelta and anchoredPosition.
 */
#include "platform/ui/rect_transform.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"

namespace wk {
namespace {

// How an object's local space maps onto its canvas: canvas point = origin + scale * local point.
struct Frame {
  Vector2 origin;
  Vector2 scale{1.0f, 1.0f};
  Rect local;           // the object's rect in its own space (pivot at the origin)
  float pixels = 1.0f;  // screen pixels per canvas unit
};

// The root rect is centred on its origin at half the canvas size. A 1920 by 1080 screen at factor
// 2 gives a 960 by 540 canvas with its origin at (480, 270). Without a canvas, one unit is one
// pixel.
Frame RootFrame(const Canvas* canvas, Vector2 screen) {
  const float factor = canvas ? canvas->ScaleFactor(screen) : 1.0f;
  const Vector2 size = screen / factor;
  return {size * 0.5f, {1.0f, 1.0f}, Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y), factor};
}

Frame FrameOf(const GameObject& go, Vector2 screen) {
  // A canvas starts a fresh frame from the screen, so its parents and its own transform have no
  // effect here.
  if (const Canvas* c = go.GetComponent<Canvas>()) return RootFrame(c, screen);
  const Transform* parent = go.transform().parent();
  Frame pf = parent ? FrameOf(parent->gameObject(), screen) : RootFrame(nullptr, screen);
  const RectTransform* rt = go.GetComponent<RectTransform>();
  // An object without a RectTransform takes over its parent's frame whole; its own localScale is
  // not applied.
  if (!rt) return pf;

  const Vector2 parentSize = pf.local.size();
  const Vector2 span = Vector2::Scale(rt->anchorMax() - rt->anchorMin(), parentSize);
  // sizeDelta is added to the anchored span. In a parent 200 wide, anchors 0.25 to 0.75 span 100,
  // and a sizeDelta of 20 makes the width 120.
  const Vector2 size = span + rt->sizeDelta();
  const Vector2 anchorRef =
      pf.local.min() + Vector2::Scale(rt->anchorMin(), parentSize) + Vector2::Scale(span, rt->pivot());
  const Vector2 pivotPos = anchorRef + rt->anchoredPosition();
  const Vector3 s = go.transform().localScale();

  Frame f;
  // The offset is scaled by the parent's scale only; the object's own scale acts around its pivot
  // and so goes into f.scale.
  f.origin = pf.origin + Vector2::Scale(pf.scale, pivotPos);
  f.scale = Vector2::Scale(pf.scale, {s.x, s.y});
  f.local = Rect(-size.x * rt->pivot().x, -size.y * rt->pivot().y, size.x, size.y);
  f.pixels = pf.pixels;
  return f;
}

Rect ToCanvas(const Frame& f) {
  return Rect::MinMax(f.origin + Vector2::Scale(f.scale, f.local.min()),
                      f.origin + Vector2::Scale(f.scale, f.local.max()));
}

Rect ToScreen(const Frame& f) {
  const Rect r = ToCanvas(f);
  return {r.x * f.pixels, r.y * f.pixels, r.width * f.pixels, r.height * f.pixels};
}

}  // namespace

// Adds the component when it is missing, so a call may change the object.
RectTransform& RectTransform::Of(GameObject& go) {
  if (RectTransform* rt = go.GetComponent<RectTransform>()) return *rt;
  return *go.AddComponent<RectTransform>();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition_ - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition_ + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left edges and leaves offsetMax where it was. With width 100, pivot 0.5 and
// position 0, setting the left offset from -50 to -30 gives width 80 and position 10, so the right
// stays at 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  const Vector2 shift = v - offsetMin();
  sizeDelta_ -= shift;
  anchoredPosition_ += Vector2::Scale(shift, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 shift = v - offsetMax();
  sizeDelta_ += shift;
  anchoredPosition_ += Vector2::Scale(shift, pivot_);
}

// The arguments are insets from the parent's edges, hence the negated right and top. Each offset
// setter preserves the other's edge, so the second call does not undo the first.
void RectTransform::Stretch(float left, float bottom, float right, float top) {
  SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  SetOffsetMin({left, bottom});
  SetOffsetMax({-right, -top});
}

Rect RectTransform::rect() const { return rect(ScreenSize()); }
Rect RectTransform::rect(Vector2 screen) const { return FrameOf(gameObject(), screen).local; }
Rect RectTransform::CanvasRect() const { return CanvasRect(ScreenSize()); }
Rect RectTransform::CanvasRect(Vector2 screen) const { return ToCanvas(FrameOf(gameObject(), screen)); }
Rect RectTransform::ScreenRect() const { return ScreenRect(ScreenSize()); }
Rect RectTransform::ScreenRect(Vector2 screen) const { return ToScreen(FrameOf(gameObject(), screen)); }

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect ScreenRectOf(const GameObject& go, Vector2 screen) { return ToScreen(FrameOf(go, screen)); }

}  // namespace wk
