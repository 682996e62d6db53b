#pragma once
// The least a game flow controller starts with outside the gameplay fixture: an empty HUD facade,
// a sound manager without clips, the spell charges and the run modes, handed to the controller's
// object. For tests that need one game flow flag and no HUD.
#include <memory>

#include "common/run_services.h"

namespace wk {
class GameController;
}

namespace wk::test {

std::shared_ptr<RunServices> BareRun(GameController& gc);

}  // namespace wk::test
