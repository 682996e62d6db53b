#pragma once
// The ways to play a scene offers. A new mode is a RunMode subclass in a file of its own plus one
// line in AddRunModes; the menu picks it with RunServices::ChooseMode.
#include <memory>

#include "common/run_services.h"

namespace wk {

class GameObject;

// Adds one mode of every kind to `host`, offers them in `run` and chooses offline.
void AddRunModes(GameObject& host, RunServices& run);

}  // namespace wk
