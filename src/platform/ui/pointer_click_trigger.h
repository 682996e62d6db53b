#pragma once
// PointerClickTrigger: raises onClick when a pointer clicks its object (down and up on it). Takes
// only clicks, so presses and drags pass on to handlers further up.
#include "platform/events/event.h"
#include "platform/ui/pointer_handler.h"

namespace wk {

class PointerClickTrigger : public PointerHandler {
 public:
  Event<> onClick;
  uint32_t handledEvents() const override { return kClick; }

 protected:
  void OnPointerClick(const PointerEventData&) override { onClick.Raise(); }
};

}  // namespace wk
