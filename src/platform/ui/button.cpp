/*
 * Raises onClick for callers that press from code, if interactable.
 */
#include "platform/ui/button.h"

namespace wk {

void Button::Press() {
  if (IsInteractable()) onClick.Raise();
}

}  // namespace wk
