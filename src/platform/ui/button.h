#pragma once
// Button: raises onClick when clicked (pointer down and up on it), submitted from the keyboard, or
// pressed from code — only while it is interactable.
#include "platform/events/event.h"
#include "platform/ui/selectable.h"

namespace wk {

class Button : public Selectable {
 public:
  Event<> onClick;

  void Press();
  uint32_t handledEvents() const override { return kHover | kPress | kClick; }

 protected:
  void OnPointerClick(const PointerEventData&) override { Press(); }
  void OnSubmit() override { Press(); }
};

}  // namespace wk
