#pragma once
// The game's sound clips, registered in the resources under their paths (sound_paths.h) at
// start-up and synthesised when first sounded (or ahead, by PrepareSounds), and the wiring of
// the sound manager's role clips from them.
//
//   content::RegisterSounds(engine.resources());
//   auto* sounds = go->AddComponent<SoundManager>();
//   content::WireSoundManager(*sounds, engine.resources());
#include <atomic>
#include <string>
#include <vector>

#include "platform/scene/resource_registry.h"

namespace wk {
class SoundManager;
}

namespace wk::content {

// Registers every clip, replacing a clip already registered at its path. Returns the paths
// registered, in registration order.
std::vector<std::string> RegisterSounds(ResourceRegistry& resources);

// Makes the samples of every game clip not made yet, music first (safe on any thread; a device
// that sounds them does this on a worker so that no frame waits for a clip). Stops early once
// `stop` reads true.
void PrepareSounds(const std::atomic<bool>& stop);

// Sets every role clip of the manager (and its day music, in order) from the registered clips.
// A role whose clip is not registered keeps what it had; the paths that were missing are
// returned (empty when everything was there).
std::vector<std::string> WireSoundManager(SoundManager& manager, const ResourceRegistry& resources);

}  // namespace wk::content
