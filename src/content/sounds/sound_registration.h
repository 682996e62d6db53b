#pragma once
// The game's sound clips, synthesised at start-up and registered in the resources under their
// paths (sound_paths.h), and the wiring of the sound manager's role clips from them.
//
//   content::RegisterSounds(engine.resources());
//   auto* sounds = go->AddComponent<SoundManager>();
//   content::WireSoundManager(*sounds, engine.resources());
#include <string>
#include <vector>

#include "platform/scene/resource_registry.h"

namespace wk {
class SoundManager;
}

namespace wk::content {

// Synthesises every clip and registers it, replacing a clip already registered at its path.
// Returns the paths registered, in registration order.
std::vector<std::string> RegisterSounds(ResourceRegistry& resources);

// Sets every role clip of the manager (and its day music, in order) from the registered clips.
// A role whose clip is not registered keeps what it had; the paths that were missing are
// returned (empty when everything was there).
std::vector<std::string> WireSoundManager(SoundManager& manager, const ResourceRegistry& resources);

}  // namespace wk::content
