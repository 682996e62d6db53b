/*
 * Swaps a RectTransform between two stored placements as the screen turns. Apply writes only when
 * the wanted orientation differs from applied_, so other changes to the transform last until the
 * next turn.
 */
#include "platform/ui/orientation_layout.h"

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace wk {
namespace {

RectPlacement Read(const RectTransform& rt) {
  return {rt.anchorMin(), rt.anchorMax(), rt.pivot(), rt.anchoredPosition(), rt.sizeDelta()};
}

void Write(RectTransform& rt, const RectPlacement& p) {
  rt.SetAnchors(p.anchorMin, p.anchorMax);
  rt.set_pivot(p.pivot);
  rt.set_anchoredPosition(p.anchoredPosition);
  rt.set_sizeDelta(p.sizeDelta);
}

}  // namespace

// Read once, so moving the object later does not alter the stored landscape placement.
void OrientationLayout::Awake() { landscape_ = Read(RectTransform::Of(gameObject())); }

void OrientationLayout::OnEnable() { Apply(ScreenSize()); }

void OrientationLayout::LateUpdate() { Apply(ScreenSize()); }

void OrientationLayout::SetPortrait(const RectPlacement& p) {
  portrait_ = p;
  // Forgets the applied state, otherwise Apply would return early and the new portrait values
  // would not be written.
  if (applied_ == 1) applied_ = -1;
  if (applied_ != -1 || isActiveAndEnabled()) Apply(ScreenSize());
}

void OrientationLayout::Apply(Vector2 screen) {
  const int want = Canvas::IsPortrait(screen) ? 1 : 0;
  if (want == applied_) return;
  applied_ = want;
  Write(RectTransform::Of(gameObject()), want ? portrait_ : landscape_);
}

}  // namespace wk
