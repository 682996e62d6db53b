/*
 * Derives the handled kinds from the listeners present at each call.
 */
#include "platform/ui/event_trigger.h"

namespace wk {

uint32_t EventTrigger::handledEvents() const {
  uint32_t kinds = 0;
  // One listener of a pair claims the kind for both.
  if (!onPointerEnter.empty() || !onPointerExit.empty()) kinds |= kHover;
  if (!onPointerDown.empty() || !onPointerUp.empty()) kinds |= kPress;
  if (!onPointerClick.empty()) kinds |= kClick;
  if (!onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty()) kinds |= kDrag;
  return kinds;
}

}  // namespace wk
