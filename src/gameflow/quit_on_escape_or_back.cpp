/*
 * Polls the Escape key every frame and quits on the frame it goes down, with no confirmation.
 */
#include "gameflow/quit_on_escape_or_back.h"

#include "platform/input/input.h"
#include "platform/services/application.h"

namespace wk {

void QuitOnEscapeOrBack::Update() {
  if (Input::GetKeyDown(Key::kEscape)) Application::Quit();
}

}  // namespace wk
