/*
 * Blocks a group of controls while popups are open over it and moves the selection into the popup
 * and back. ModalGroup counts its open popups, and PopupFocus pushes and pops that count once per
 * opening. The open popups share a stack whose top one decides the first selected control.
 */
#include "widgets/modal_group.h"

#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/selectable.h"

namespace wk {

void ModalGroup::Push() {
  ++depth_;
  Apply();
}

void ModalGroup::Pop() {
  // A surplus Pop stops at zero, so the next Push still blocks the group.
  if (depth_ > 0) --depth_;
  Apply();
}

void ModalGroup::Apply() {
  CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
  if (!group) group = gameObject().AddComponent<CanvasGroup>();
  group->set_interactable(depth_ == 0);
}

void PopupFocus::Open(Engine& engine, ModalGroup* group, Selectable* focus) {
  EventSystem* events = engine.GetSystem<EventSystem>();
  // Opening an already open popup only changes its focus; a second Push would need a second Pop.
  if (!open_) {
    open_ = true;
    events_ = events;
    group_.Reset(group);
    if (group) group->Push();
    previous_.Reset(events ? events->selected() : nullptr);
    // Only the bottom popup saves the original first selection, since later ones would save a
    // popup's control.
    if (openStack_.empty()) baseFirst_ = events ? events->firstSelected : Ref<Selectable>();
    openStack_.push_back(this);
  }
  focus_.Reset(focus);
  if (events && openStack_.back() == this) events->firstSelected = focus_;
  if (focus && focus->IsInteractable()) focus->Select();
}

void PopupFocus::Close() {
  if (!open_) return;
  open_ = false;
  if (ModalGroup* g = group_.get()) g->Pop();
  group_.Reset();
  std::erase(openStack_, this);
  // With A then B open, closing A keeps B's focus as first; closing B then restores the saved one.
  if (events_) events_->firstSelected = openStack_.empty() ? baseFirst_ : openStack_.back()->focus_;
  if (openStack_.empty()) baseFirst_.Reset();
  focus_.Reset();
  events_ = nullptr;
  Selectable* previous = previous_.get();
  previous_.Reset();
  if (previous && previous->IsInteractable()) previous->Select();
}

}  // namespace wk
