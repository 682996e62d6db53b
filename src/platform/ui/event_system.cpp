/*
 * Queues host input and, once per frame, replays it against the UI tree. A pointer event first
 * raycasts to find the graphic under it, then climbs from that graphic to the nearest object
 * handling the kind of event, and delivers to the live handlers there. The targets found at press
 * time are kept in the pointer's record until release, so drags and releases reach them wherever
 * the pointer goes. Callbacks run in the middle of these steps and may change the scene, so
 * objects are held by Ref and pointer records are looked up again by id after delivery.
 */
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/scene/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace wk {
namespace {

bool Live(const Component& c) { return c.isActiveAndEnabled() && !c.IsDestroying(); }

bool HasHandler(const GameObject& go, uint32_t kind) {
  for (const auto& c : go.components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && Live(*h) && (h->handledEvents() & kind)) return true;
  }
  return false;
}

// The nearest object from `from` up that has a live handler for `kind`.
GameObject* HandlerObject(GameObject* from, uint32_t kind) {
  // A press on a label inside a button finds no handler on the label and so reaches the button.
  // Each kind is resolved separately, so one press can have different press, click and drag
  // targets.
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler(t->gameObject(), kind)) return &t->gameObject();
  }
  return nullptr;
}

// Calls f on every live handler of `kind` on the object. Handlers are gathered first because a
// callback may add or destroy components.
template <typename F>
void Deliver(GameObject* target, uint32_t kind, F&& f) {
  if (!target || target->IsDestroying()) return;
  std::vector<Ref<PointerHandler>> handlers;
  for (const auto& c : target->components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && Live(*h) && (h->handledEvents() & kind)) handlers.emplace_back(h);
  }
  for (const Ref<PointerHandler>& h : handlers) {
    // Checked again because an earlier handler in this loop may have disabled or destroyed this
    // one.
    if (h && Live(*h)) f(*h);
  }
}

Selectable* NearestSelectable(GameObject* from) {
  return from ? from->GetComponentInParent<Selectable>() : nullptr;
}

int Depth(const GameObject& go) {
  int d = 0;
  for (const Transform* t = go.transform().parent(); t; t = t->parent()) ++d;
  return d;
}

// One live drag handler that opts out of the threshold is enough to start the drag at once for the
// whole object.
bool PointerSkipsThreshold(GameObject* target) {
  if (!target) return false;
  for (const auto& c : target->components()) {
    auto* h = dynamic_cast<PointerHandler*>(c.get());
    if (h && Live(*h) && (h->handledEvents() & PointerHandler::kDrag) && !h->usesDragThreshold()) return true;
  }
  return false;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine) {
  // Canvases enabled before this system existed found none to register with, so they are collected
  // here.
  for (Canvas* c : engine.FindObjectsOfType<Canvas>()) {
    if (Live(*c)) canvases_.emplace_back(c);
  }
}

EventSystem& EventSystem::Of(Engine& engine) {
  if (EventSystem* es = engine.GetSystem<EventSystem>()) return *es;
  return engine.AddSystem<EventSystem>(engine);
}

// ---- Host input ------------------------------------------------------------------------------

void EventSystem::PointerDown(int id, Vector2 p) { queue_.push_back({Queued::Kind::kDown, id, p, Key::kNone, {}}); }
void EventSystem::PointerMove(int id, Vector2 p) { queue_.push_back({Queued::Kind::kMove, id, p, Key::kNone, {}}); }
void EventSystem::PointerUp(int id, Vector2 p) { queue_.push_back({Queued::Kind::kUp, id, p, Key::kNone, {}}); }
void EventSystem::PointerCancel(int id) { queue_.push_back({Queued::Kind::kCancel, id, {}, Key::kNone, {}}); }
void EventSystem::KeyDown(Key key) { queue_.push_back({Queued::Kind::kKey, 0, {}, key, {}}); }
void EventSystem::TextInput(std::string_view utf8) {
  queue_.push_back({Queued::Kind::kText, 0, {}, Key::kNone, std::string(utf8)});
}

void EventSystem::ProcessEvents() {
  // The queue is taken out before handling, so input queued by a callback waits for the next call
  // instead of growing the list being walked.
  std::vector<Queued> events = std::move(queue_);
  queue_.clear();
  for (const Queued& q : events) {
    switch (q.kind) {
      case Queued::Kind::kDown: Down(q.pointerId, q.position); break;
      case Queued::Kind::kMove: Move(q.pointerId, q.position); break;
      case Queued::Kind::kUp: Up(q.pointerId, q.position, false); break;
      case Queued::Kind::kCancel:
        // A cancel carries no position, so the last known one is used; an unknown id is ignored.
        if (const Pointer* ptr = FindPointer(q.pointerId)) Up(q.pointerId, ptr->position, true);
        break;
      case Queued::Kind::kKey: HandleKey(q.key); break;
      case Queued::Kind::kText:
        if (InputField* f = focusedInputField()) f->AppendText(q.text);
        break;
    }
  }
  // Catches controls that moved, appeared or vanished without any pointer input. The size is read
  // again on each round because hover callbacks run inside the loop.
  for (size_t i = 0; i < pointers_.size(); ++i) UpdateHover(pointers_[i]);
}

// ---- Pointers --------------------------------------------------------------------------------

EventSystem::Pointer* EventSystem::FindPointer(int id) {
  for (Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
  for (const Pointer& p : pointers_) {
    if (p.id == id) return &p;
  }
  return nullptr;
}

std::vector<EventSystem::PointerState> EventSystem::pointerStates() const {
  std::vector<PointerState> out;
  out.reserve(pointers_.size());
  for (const Pointer& p : pointers_) out.push_back({p.id, p.position, p.down, p.down && p.pressedOnUI});
  return out;
}

// Adding a record can reallocate pointers_, which invalidates references and pointers to records
// taken earlier.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
  if (Pointer* p = FindPointer(id)) return *p;
  pointers_.push_back(Pointer{});
  pointers_.back().id = id;
  return pointers_.back();
}

PointerEventData EventSystem::DataFor(const Pointer& ptr, Vector2 delta) const {
  PointerEventData e;
  e.pointerId = ptr.id;
  e.position = ptr.position;
  e.delta = delta;
  e.pressPosition = ptr.pressPosition;
  e.hit = ptr.hit.get();
  e.dragging = ptr.dragging;
  return e;
}

void EventSystem::UpdateHover(Pointer& ptr) {
  ptr.hit.Reset(RaycastAt(ptr.position));
  GameObject* now = HandlerObject(ptr.hit.get(), PointerHandler::kHover);
  GameObject* before = ptr.hover.get();
  if (now == before) return;
  const PointerEventData e = DataFor(ptr, {});
  // The new target is stored before the callbacks run, and exit is delivered before enter.
  ptr.hover.Reset(now);
  Deliver(before, PointerHandler::kHover, [&](PointerHandler& h) { h.OnPointerExit(e); });
  Deliver(now, PointerHandler::kHover, [&](PointerHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::Down(int id, Vector2 p) {
  // A second down without an up cancels the old press first, so its handlers still get their
  // release. For a touch this also removes the record, which PointerFor then creates anew.
  if (Pointer* old = FindPointer(id); old && old->down) Up(id, old->position, true);
  Pointer& ptr = PointerFor(id);
  ptr.position = p;
  UpdateHover(ptr);
  ptr.down = true;
  ptr.dragging = false;
  ptr.pressPosition = p;
  GameObject* hit = ptr.hit.get();
  ptr.pressedOnUI = hit != nullptr;

  Selectable* s = NearestSelectable(hit);
  // A press on empty space, or on a control that is not interactable, clears the selection.
  SetSelected(s && s->IsInteractable() ? s : nullptr);

  // Selection callbacks may have changed the scene; look the targets up afterwards.
  Pointer& now = PointerFor(id);
  hit = now.hit.get();
  // The targets stay fixed for the whole press. With a button inside a draggable list, press and
  // click can go to the button while drag goes to the list.
  now.press.Reset(HandlerObject(hit, PointerHandler::kPress));
  now.click.Reset(HandlerObject(hit, PointerHandler::kClick));
  now.drag.Reset(HandlerObject(hit, PointerHandler::kDrag));
  const PointerEventData e = DataFor(now, {});
  const PointerEdge edge{PointerEdge::Kind::kDown, id, p, p, now.pressedOnUI};
  Deliver(now.press.get(), PointerHandler::kPress, [&](PointerHandler& h) { h.OnPointerDown(e); });
  // Raised last, so game code sees the UI's reaction to the press already done.
  pointerEdges.Raise(edge);
}

void EventSystem::Move(int id, Vector2 p) {
  Pointer& ptr = PointerFor(id);
  const Vector2 delta = p - ptr.position;
  ptr.position = p;
  UpdateHover(ptr);
  Pointer& now = PointerFor(id);
  // A pointer first seen in this call is not down, so its meaningless first delta goes no further
  // than here.
  if (!now.down || delta == Vector2::zero()) return;
  GameObject* drag = now.drag.get();
  if (!drag) return;
  if (!now.dragging) {
    // Measured from the press point, not summed along the path: with a threshold of 10, a press at
    // (100, 100) starts dragging at (106, 108), exactly 10 away.
    const bool far = (p - now.pressPosition).magnitude() >= dragThreshold;
    if (!far && !PointerSkipsThreshold(drag)) return;
    now.dragging = true;
    const PointerEventData e = DataFor(now, delta);
    Deliver(drag, PointerHandler::kDrag, [&](PointerHandler& h) { h.OnBeginDrag(e); });
  }
  // The move that begins a drag also delivers the first OnDrag. Its delta covers this move alone:
  // two 6 pixel moves in line start the drag at 12 pixels with a delta of 6.
  Pointer& after = PointerFor(id);
  const PointerEventData e = DataFor(after, delta);
  Deliver(after.drag.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnDrag(e); });
}

void EventSystem::Up(int id, Vector2 p, bool cancelled) {
  Pointer* ptr = FindPointer(id);
  if (!ptr) return;
  // A release at a new place counts as a move first, so hover and drag handlers see the final
  // position before the release.
  if (!cancelled && p != ptr->position) Move(id, p);
  ptr = FindPointer(id);
  const bool wasDown = ptr->down;
  // Built before ReleasePress clears pressedOnUI, so that the edge still tells where the press
  // began.
  const PointerEdge edge{cancelled ? PointerEdge::Kind::kCancel : PointerEdge::Kind::kUp, id, ptr->position,
                         ptr->pressPosition, ptr->pressedOnUI};
  if (wasDown) ReleasePress(*ptr, RaycastAt(p), cancelled);
  ptr = FindPointer(id);
  if (id >= 0) {  // a lifted finger is gone; a mouse keeps hovering
    const PointerEventData e = DataFor(*ptr, {});
    GameObject* hovered = ptr->hover.get();
    // The record is removed before the exit is delivered, so a callback that asks about this touch
    // finds it gone.
    std::erase_if(pointers_, [id](const Pointer& q) { return q.id == id; });
    Deliver(hovered, PointerHandler::kHover, [&](PointerHandler& h) { h.OnPointerExit(e); });
  }
  // The release of a pointer that was not down raises no edge.
  if (wasDown) pointerEdges.Raise(edge);
}

void EventSystem::ReleasePress(Pointer& ptr, GameObject* hitNow, bool cancelled) {
  // Copy what the callbacks need: they may queue input or change the scene.
  ptr.down = false;
  ptr.pressedOnUI = false;
  ptr.hit.Reset(hitNow);
  // Taken while dragging is still set, so the up and click handlers can tell that the press had
  // become a drag; OnEndDrag gets a copy with it cleared.
  const PointerEventData e = DataFor(ptr, {});
  Ref<GameObject> press = ptr.press;
  Ref<GameObject> click = ptr.click;
  Ref<GameObject> drag = ptr.drag;
  const bool wasDragging = ptr.dragging;
  // The record is reset before any callback runs, so a callback sees the press as over.
  ptr.press.Reset();
  ptr.click.Reset();
  ptr.drag.Reset();
  ptr.dragging = false;

  Deliver(press.get(), PointerHandler::kPress, [&](PointerHandler& h) { h.OnPointerUp(e); });
  // Compares handler objects, not graphics: going down on a button's icon and up on its label is
  // still a click.
  const bool sameClick = click && HandlerObject(hitNow, PointerHandler::kClick) == click.get();
  // Dragging a list by one of its buttons must not click the button. If the same object takes both
  // drag and click, the click still goes through.
  const bool dragTakenElsewhere = wasDragging && drag.get() != click.get();
  if (!cancelled && sameClick && !dragTakenElsewhere) {
    Deliver(click.get(), PointerHandler::kClick, [&](PointerHandler& h) { h.OnPointerClick(e); });
  }
  // Runs after a cancel too, so a begun drag gets its end while its target is live.
  if (wasDragging) {
    PointerEventData end = e;
    end.dragging = false;
    Deliver(drag.get(), PointerHandler::kDrag, [&](PointerHandler& h) { h.OnEndDrag(end); });
  }
}

// ---- Keys ------------------------------------------------------------------------------------

void EventSystem::HandleKey(Key key) {
  // A focused field takes every key, including the arrows it has no use for, so the selection does
  // not move during an edit.
  if (InputField* f = focusedInputField()) {
    switch (key) {
      case Key::kBackspace: f->Backspace(); break;
      case Key::kEnter: f->EnterPressed(); break;
      case Key::kEscape: f->DeactivateInputField(); break;
      default: break;
    }
    return;
  }
  MoveDirection dir;
  switch (key) {
    case Key::kEnter:
      if (Selectable* s = selected(); s && s->IsInteractable()) s->OnSubmit();
      return;
    case Key::kLeft: dir = MoveDirection::kLeft; break;
    case Key::kRight: dir = MoveDirection::kRight; break;
    case Key::kUp: dir = MoveDirection::kUp; break;
    case Key::kDown: dir = MoveDirection::kDown; break;
    default: return;
  }
  Selectable* s = selected();
  if (!s) {
    // The first arrow press selects the starting control without moving on from it.
    if (Selectable* first = firstSelected.get(); first && first->IsInteractable()) SetSelected(first);
    return;
  }
  // The control gets the arrow first; returning true consumes it and keeps the selection in place.
  if (s->OnMove(dir)) return;
  if (Selectable* next = s->FindSelectable(dir)) SetSelected(next);
}

// ---- Selection -------------------------------------------------------------------------------

Selectable* EventSystem::selected() const {
  Selectable* s = selected_.get();
  // A disabled control stays in selected_ but is reported as no selection.
  return s && Live(*s) ? s : nullptr;
}

void EventSystem::SetSelected(Selectable* s) {
  Selectable* old = selected_.get();
  if (old == s) return;
  selected_.Reset(s);
  if (old && !old->IsDestroying()) old->OnDeselect();
  // OnDeselect may have selected something else; that later choice stands and s is not told it was
  // selected.
  if (s && selected_.get() == s) s->OnSelect();
}

InputField* EventSystem::focusedInputField() const {
  auto* f = dynamic_cast<InputField*>(selected());
  return f && f->isFocused() && f->IsInteractable() ? f : nullptr;
}

// ---- Hit testing -----------------------------------------------------------------------------

void EventSystem::RegisterCanvas(Canvas& c) {
  for (const Ref<Canvas>& r : canvases_) {
    // Registering twice changes nothing, so the canvas keeps its place in the order.
    if (r.get() == &c) return;
  }
  canvases_.emplace_back(&c);
}

void EventSystem::UnregisterCanvas(Canvas& c) {
  // Also drops references whose canvas no longer exists.
  std::erase_if(canvases_, [&c](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

GameObject* EventSystem::Raycast(Vector2 p) const { return RaycastAt(p); }

bool EventSystem::IsPointerOverUI(int id) const {
  const Pointer* ptr = FindPointer(id);
  return ptr && ptr->hit;
}

bool EventSystem::IsPointerPressedOnUI(int id) const {
  const Pointer* ptr = FindPointer(id);
  return ptr && ptr->down && ptr->pressedOnUI;
}

const std::vector<Canvas*>& EventSystem::CanvasesInDrawOrder() const {
  SortCanvasesTopmostFirst();
  drawOrder_.clear();
  // Reversing the hit order keeps drawing and hit testing in agreement by construction.
  for (size_t i = sorted_.size(); i-- > 0;) drawOrder_.push_back(sorted_[i].canvas);
  return drawOrder_;
}

GameObject* EventSystem::RaycastAt(Vector2 p) const {
  const Vector2 screen = ScreenSize();
  SortCanvasesTopmostFirst();
  for (const SortedCanvas& sc : sorted_) {
    if (Graphic* g = RaycastIn(sc.canvas->gameObject(), p, screen)) return &g->gameObject();
  }
  return nullptr;
}

// Rebuilt on each call, so changes to sortOrder or parenting need no notice. Raycasts refill
// sorted_ as well, which is why CanvasesInDrawOrder copies into a list of its own.
void EventSystem::SortCanvasesTopmostFirst() const {
  sorted_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i].get();
    if (c && Live(*c)) sorted_.push_back({c, Depth(c->gameObject()), i});
  }
  // Topmost first: higher sort order, then deeper (nested) canvases, then later registered.
  std::sort(sorted_.begin(), sorted_.end(), [](const SortedCanvas& a, const SortedCanvas& b) {
    if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder > b.canvas->sortOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    // The registration index differs for each entry, so ties are settled the same way every time
    // although std::sort is not stable.
    return a.order > b.order;
  });
}

// Reverse draw order: later children (and their subtrees) first, the node itself last.
Graphic* EventSystem::RaycastIn(GameObject& node, Vector2 p, Vector2 screen) const {
  // An inactive or dying node rules out its whole subtree.
  if (!node.activeInHierarchy() || node.IsDestroying()) return nullptr;
  const std::vector<Transform*>& kids = node.transform().children();
  for (size_t i = kids.size(); i-- > 0;) {
    GameObject& child = kids[i]->gameObject();
    // Nested canvases are tested from the sorted list; descending into them here would ignore
    // their sort order.
    if (child.GetComponent<Canvas>()) continue;  // a root of its own
    if (Graphic* g = RaycastIn(child, p, screen)) return g;
  }
  Graphic* g = node.GetComponent<Graphic>();
  return g && g->IsRaycastHit(p, screen) ? g : nullptr;
}

}  // namespace wk
