#pragma once
// Plays a booted session in a desktop window (or renders N frames into a screenshot).
#include <string>

namespace wk::app {

class GameSession;

// Returns false with `*error` set when no window, renderer or screenshot could be made.
bool RunInWindow(GameSession& session, std::string* error);

}  // namespace wk::app
