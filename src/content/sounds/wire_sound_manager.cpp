// The sound manager's clips from the registered ones: a clip per role of the role table, and the
// numbered day music and call clips.
#include <utility>

#include "camera_audio/sound_manager.h"
#include "content/sounds/sound_paths.h"
#include "content/sounds/sound_registration.h"
#include "platform/audio/clip_order.h"

namespace wk::content {
namespace {
using namespace sound_paths;
using Clip = SoundManager::Clip;

// Numbered clips of a folder, ordered by their number; missing is noted when there are none.
bool LoadNumbered(const ResourceRegistry& resources, const char* folder, const char* prefix,
                  std::vector<Clip>& into) {
  std::vector<std::shared_ptr<AudioClip>> clips = resources.LoadAll<AudioClip>(folder);
  if (clips.empty()) return false;
  OrderByNumberAfterPrefix(clips, prefix);
  into.assign(clips.begin(), clips.end());
  return true;
}

}  // namespace

std::vector<std::string> WireSoundManager(SoundManager& manager, const ResourceRegistry& resources) {
  std::vector<std::string> missing;
  for (const SoundRole& role : kSoundRoles) {
    if (auto clip = resources.Load<AudioClip>(role.path)) {
      manager.clip(role.sound) = std::move(clip);
    } else {
      missing.emplace_back(role.path);
    }
  }
  if (!LoadNumbered(resources, kDayMusicFolder, kDayMusicPrefix, manager.dayBackgroundClips)) {
    missing.emplace_back(kDayMusicFolder);
  }
  if (!LoadNumbered(resources, kCallFolder, kCallClipPrefix, manager.callClips)) missing.emplace_back(kCallFolder);
  return missing;
}

}  // namespace wk::content
