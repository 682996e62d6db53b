/*
 * Tracks a control's hover, press and selection, shows the result as a tint, and finds the
 * neighbour an arrow key leads to. The pointer and selection handlers update a counter or flag,
 * then call RefreshState, which takes the one state that applies from currentState and colours
 * targetGraphic. The state is derived on demand, not stored, so code here that changes one of its
 * inputs must refresh afterwards.
 */
#include "platform/ui/selectable.h"

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace wk {
namespace {

Vector2 DirectionVector(MoveDirection dir) {
  switch (dir) {
    case MoveDirection::kLeft: return {-1.0f, 0.0f};
    case MoveDirection::kRight: return {1.0f, 0.0f};
    case MoveDirection::kUp: return {0.0f, 1.0f};
    case MoveDirection::kDown: return {0.0f, -1.0f};
  }
  return {};
}

}  // namespace

void Selectable::set_interactable(bool v) {
  if (interactable_ == v) return;
  interactable_ = v;
  RefreshState();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && !IsDestroying() &&
         CanvasGroup::GroupsAllowInteraction(gameObject());
}

SelectionState Selectable::currentState() const {
  // The counters and selected_ are kept while this test fails because of set_interactable(false),
  // so a control re-enabled under a resting pointer goes straight back to highlighted.
  if (!IsInteractable()) return SelectionState::kDisabled;
  if (pressCount_ > 0) return SelectionState::kPressed;
  if (selected_) return SelectionState::kSelected;
  if (hoverCount_ > 0) return SelectionState::kHighlighted;
  return SelectionState::kNormal;
}

void Selectable::RefreshState() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  Color c = colors.normalColor;
  switch (currentState()) {
    case SelectionState::kNormal: break;
    case SelectionState::kHighlighted: c = colors.highlightedColor; break;
    case SelectionState::kPressed: c = colors.pressedColor; break;
    case SelectionState::kSelected: c = colors.selectedColor; break;
    case SelectionState::kDisabled: c = colors.disabledColor; break;
  }
  g->set_tint(c * colors.colorMultiplier);
}

void Selectable::Select() {
  if (EventSystem* es = engine().GetSystem<EventSystem>()) es->SetSelected(this);
}

Selectable* Selectable::FindSelectable(MoveDirection dir) const {
  const Ref<Selectable>* explicitTarget = nullptr;
  switch (dir) {
    case MoveDirection::kLeft: explicitTarget = &selectOnLeft; break;
    case MoveDirection::kRight: explicitTarget = &selectOnRight; break;
    case MoveDirection::kUp: explicitTarget = &selectOnUp; break;
    case MoveDirection::kDown: explicitTarget = &selectOnDown; break;
  }
  // An explicit neighbour that is not interactable does not block navigation: the search by
  // position takes over.
  if (Selectable* s = explicitTarget->get(); s && s->IsInteractable()) return s;

  const Vector2 screen = ScreenSize();
  const Vector2 d = DirectionVector(dir);
  const Rect mine = ScreenRectOf(gameObject(), screen);
  // The middle of the edge facing dir: for kRight, a rect spanning x 100 to 200 with its centre at
  // y 50 gives (200, 50).
  const Vector2 from = mine.center() + Vector2::Scale(d, mine.size() * 0.5f);
  Selectable* best = nullptr;
  float bestScore = 0.0f;
  for (Selectable* s : engine().FindObjectsOfType<Selectable>()) {
    if (s == this || !s->IsInteractable()) continue;
    const Vector2 to = ScreenRectOf(s->gameObject(), screen).center() - from;
    const float along = Vector2::Dot(d, to);
    // Also drops a zero offset, which would divide by zero below.
    if (along <= 0.0f) continue;
    // along is distance * cos(angle), so this is cos(angle) / distance. Going right, offsets (100,
    // 0) and (50, 50) both score 0.01, and the strict comparison keeps the first one found.
    const float score = along / to.sqrMagnitude();
    if (score > bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  ++hoverCount_;
  RefreshState();
}

void Selectable::OnPointerExit(const PointerEventData&) {
  // An exit that arrives after OnDisable has zeroed the count must not make it negative.
  if (hoverCount_ > 0) --hoverCount_;
  RefreshState();
}

void Selectable::OnPointerDown(const PointerEventData&) {
  ++pressCount_;
  RefreshState();
}

void Selectable::OnPointerUp(const PointerEventData&) {
  if (pressCount_ > 0) --pressCount_;
  RefreshState();
}

void Selectable::OnDisable() {
  hoverCount_ = 0;
  pressCount_ = 0;
  if (selected_) {
    if (EventSystem* es = engine().GetSystem<EventSystem>()) es->SetSelected(nullptr);
    // Cleared here as well, so the flag drops even when there is no event system.
    selected_ = false;
  }
  RefreshState();
}

void Selectable::OnSelect() {
  selected_ = true;
  RefreshState();
}

void Selectable::OnDeselect() {
  selected_ = false;
  RefreshState();
}

}  // namespace wk
