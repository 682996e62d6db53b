/*
 * Blocks the controls behind open popups and gives the selection back when a popup closes.
 * ModalGroup counts the popups above it and is interactable only at a count of zero, so nested
 * popups can close in any order. PopupFocus pairs one Push with one Pop and remembers what was
 * selected in between.
 */
#include "gameflow/modal_group.h"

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
  // The floor at zero keeps an extra Pop from cancelling out a later Push.
  if (depth_ > 0) --depth_;
  Apply();
}

void ModalGroup::Apply() {
  CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
  if (!group) group = gameObject().AddComponent<CanvasGroup>();
  group->set_interactable(depth_ == 0);
}

void PopupFocus::Open(ModalGroup* group, Selectable* focus) {
  // A repeated Open skips this block, so the group is not pushed twice and the remembered
  // selection stays the one from before the popup. Only the focus moves.
  if (!open_) {
    open_ = true;
    group_.Reset(group);
    if (group) group->Push();
    Engine* engine = Engine::CurrentOrNull();
    EventSystem* events = engine ? engine->GetSystem<EventSystem>() : nullptr;
    previous_.Reset(events ? events->selected() : nullptr);
  }
  if (focus && focus->IsInteractable()) focus->Select();
}

void PopupFocus::Close() {
  if (!open_) return;
  open_ = false;
  // The group is popped before the previous control is tested, because that control may sit inside
  // the group and be unusable until then.
  if (ModalGroup* g = group_.get()) g->Pop();
  group_.Reset();
  Selectable* previous = previous_.get();
  previous_.Reset();
  if (previous && previous->IsInteractable()) previous->Select();
}

}  // namespace wk
