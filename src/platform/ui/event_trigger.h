#pragma once
// EventTrigger: relays pointer events to listeners, for controls that act on press and release
// (hold-to-run, hold-to-drink). It takes a kind of event only while that kind has a listener, so
// an unused kind passes on to handlers further up.
#include "platform/events/event.h"
#include "platform/ui/pointer_handler.h"

namespace wk {

class EventTrigger : public PointerHandler {
 public:
  Event<const PointerEventData&> onPointerEnter;
  Event<const PointerEventData&> onPointerExit;
  Event<const PointerEventData&> onPointerDown;
  Event<const PointerEventData&> onPointerUp;
  Event<const PointerEventData&> onPointerClick;
  Event<const PointerEventData&> onBeginDrag;
  Event<const PointerEventData&> onDrag;
  Event<const PointerEventData&> onEndDrag;

  uint32_t handledEvents() const override;

 protected:
  void OnPointerEnter(const PointerEventData& e) override { onPointerEnter.Raise(e); }
  void OnPointerExit(const PointerEventData& e) override { onPointerExit.Raise(e); }
  void OnPointerDown(const PointerEventData& e) override { onPointerDown.Raise(e); }
  void OnPointerUp(const PointerEventData& e) override { onPointerUp.Raise(e); }
  void OnPointerClick(const PointerEventData& e) override { onPointerClick.Raise(e); }
  void OnBeginDrag(const PointerEventData& e) override { onBeginDrag.Raise(e); }
  void OnDrag(const PointerEventData& e) override { onDrag.Raise(e); }
  void OnEndDrag(const PointerEventData& e) override { onEndDrag.Raise(e); }
};

}  // namespace wk
