#include "content/sounds/sound_registration.h"

#include <map>
#include <mutex>

#include "content/sounds/sound_recipes.h"

namespace wk::content {
namespace {

// Clips are immutable once made, and the same recipes always make the same samples, so every
// engine of the process shares one set (tests and restarts boot many engines).
std::shared_ptr<AudioClip> Rendered(const SoundRecipe& r) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = cache.find(r.path);
  if (it == cache.end()) it = cache.emplace(r.path, RenderSound(ClipNameOf(r.path), r.layers, r.minLength)).first;
  return it->second;
}

}  // namespace

std::vector<std::string> RegisterSounds(ResourceRegistry& resources) {
  std::vector<std::string> paths;
  for (auto group : {CreatureSoundRecipes, GameSoundRecipes, MusicRecipes}) {
    for (const SoundRecipe& r : group()) {
      resources.RegisterAsset<AudioClip>(r.path, Rendered(r));
      paths.push_back(r.path);
    }
  }
  return paths;
}

}  // namespace wk::content
