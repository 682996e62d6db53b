#include "content/sounds/sound_registration.h"

#include "content/sounds/sound_recipes.h"

namespace wk::content {

std::vector<std::string> RegisterSounds(ResourceRegistry& resources) {
  std::vector<std::string> paths;
  for (auto group : {CreatureSoundRecipes, GameSoundRecipes, MusicRecipes}) {
    for (const SoundRecipe& r : group()) {
      resources.RegisterAsset<AudioClip>(r.path, RenderSound(ClipNameOf(r.path), r.layers, r.minLength));
      paths.push_back(r.path);
    }
  }
  return paths;
}

}  // namespace wk::content
