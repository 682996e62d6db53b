#pragma once
// The recipe of every clip the game loads, by group. sound_registration.h turns them into
// registered clips.
#include <vector>

#include "content/sounds/tone_layers.h"

namespace wk::content {

std::vector<SoundRecipe> CreatureSoundRecipes();  // the player's creature and the enemies
std::vector<SoundRecipe> GameSoundRecipes();      // the sound manager's roles, battles, world objects
std::vector<SoundRecipe> MusicRecipes();          // day, night, cave, menu and arena music

}  // namespace wk::content
