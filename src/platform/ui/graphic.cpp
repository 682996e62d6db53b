/*
 * Works out a graphic's draw colour and tests pointer hits against its screen rect. The rect is
 * computed afresh from the object hierarchy on each call, so nothing here needs refreshing after a
 * layout change.
 */
#include "platform/ui/graphic.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace wk {

Color Graphic::DrawColor() const {
  Color c = color_ * tint_;
  // Scales the local copy, so color_ and tint_ stay as they were set.
  c.a *= CanvasGroup::GroupAlpha(gameObject());
  return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect Graphic::ScreenRect() const { return ScreenRect(ScreenSize()); }

Rect Graphic::ScreenRect(Vector2 screen) const { return ScreenRectOf(gameObject(), screen); }

bool Graphic::IsRaycastHit(Vector2 p, Vector2 screen) const {
  if (!raycastTarget_ || !isActiveAndEnabled() || IsDestroying()) return false;
  if (!CanvasGroup::GroupsBlockRaycasts(gameObject())) return false;
  return ScreenRect(screen).Contains(p);
}

}  // namespace wk
