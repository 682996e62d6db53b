#pragma once
// A sound manager on its own object beside a main camera, with a short silent clip in every
// role, music volume 0.6 and sound-effects volume 0.3 stored, on the silent backend.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "camera_audio/sound_manager.h"
#include "persistence/controller.h"
#include "support/engine_fixture.h"
#include "support/memory_prefs.h"

namespace wk::test {

inline std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds) {
  constexpr int kRate = 1000;  // plenty for a clip nobody listens to
  return AudioClip::Create(name, kRate, 1, std::vector<float>(static_cast<size_t>(seconds * kRate + 0.5)));
}

// Installed before the engine exists and removed after it is gone, so that teardown callbacks
// still find a store.
struct InstalledPrefs {
  ScopedMemoryPrefs prefs;
};

class SoundManagerTest : public InstalledPrefs, public EngineTest {
 protected:
  static constexpr float kMusic = 0.6f;
  static constexpr float kSfx = 0.3f;

  GameObject* camera = nullptr;
  GameObject* host = nullptr;
  SoundManager* sounds = nullptr;

  void SetUp() override {
    Controller::SetMusicValue(kMusic);
    Controller::SetSFXValue(kSfx);
    camera = engine.CreateGameObject("Main Camera");
    camera->set_tag("MainCamera");
    host = engine.CreateGameObject("Sound Manager");
    sounds = host->AddComponent<SoundManager>();
    GiveEveryRoleAClip(*sounds);
  }

  // Start runs before the manager's first frame.
  void StartManager() { Frames(1); }

  std::vector<AudioSource*> CameraSources() const { return camera->GetComponents<AudioSource>(); }

  // Every role's clip is named after its role ("LevelUp", "Menu-Music").
  static void GiveEveryRoleAClip(SoundManager& m) {
    int n = 0;
    // Lengths differ a little so that a clip is known by its length too.
    auto clip = [&n](std::string_view name) { return SilentClip(std::string(name), 0.3 + 0.01 * n++); };
    m.dayBackgroundClips = {clip("day0"), clip("day1"), clip("day2")};
    m.callClips = {clip("call1"), clip("call2")};
    for (const SoundRole& r : kSoundRoles) m.clip(r.sound) = clip(SoundName(r.sound));
  }
};

}  // namespace wk::test
