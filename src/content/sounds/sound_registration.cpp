#include "content/sounds/sound_registration.h"

#include <map>
#include <mutex>

#include "content/sounds/sound_recipes.h"

namespace wk::content {
namespace {

// Clips are immutable once made, and the same recipes always make the same samples, so every
// engine of the process shares one set (tests and restarts boot many engines).
std::mutex& CacheMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

std::shared_ptr<AudioClip> Rendered(const SoundRecipe& r) {
  std::lock_guard<std::mutex> lock(CacheMutex());
  auto& cache = Cache();
  auto it = cache.find(r.path);
  if (it == cache.end()) it = cache.emplace(r.path, RenderSound(ClipNameOf(r.path), r.layers, r.minLength)).first;
  return it->second;
}

}  // namespace

void PrepareSounds(const std::atomic<bool>& stop) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (auto group : {MusicRecipes, GameSoundRecipes, CreatureSoundRecipes}) {
    for (const SoundRecipe& r : group()) clips.push_back(Rendered(r));
  }
  for (const auto& clip : clips) {
    if (stop.load()) return;
    clip->Prepare();
  }
}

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
