// The synthesised game sounds: every path the game loads is registered with a plausible clip,
// numbered folders order by number, and the sound manager's roles are wired from them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "camera_audio/sound_manager.h"
#include "content/sounds/sound_registration.h"
#include "content/sounds/tone_layers.h"
#include "persistence/controller.h"
#include "platform/audio/clip_order.h"
#include "support/engine_fixture.h"
#include "support/memory_prefs.h"

namespace wk {
namespace {

// Synthesising everything takes a moment under the sanitisers, so a test process does it once;
// engines get a copy of the registry (the clips themselves are shared).
struct RegisteredSounds {
  ResourceRegistry registry;
  std::vector<std::string> paths;
};

// The local static is filled by the lambda on the first call and lives until the process ends.
// That is why the fixture below can hold plain pointers into it.
const RegisteredSounds& Sounds() {
  static const RegisteredSounds sounds = [] {
    RegisteredSounds s;
    // One call does both jobs: it fills the registry and returns the paths it registered, which
    // the tests walk through.
    s.paths = content::RegisterSounds(s.registry);
    return s;
  }();
  return sounds;
}

// Gives every test the same shared, read-only registry and path list. Both pointers are to const,
// so a test cannot change what the next one sees.
class SoundRegistrationTest : public ::testing::Test {
 protected:
  // Keeps the order of the clips, which the ordering tests depend on. Each pointer is
  // dereferenced, so the list must hold no null clip.
  static std::vector<std::string> Names(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    std::vector<std::string> out;
    for (const auto& c : clips) out.push_back(c->name());
    return out;
  }

  const ResourceRegistry* registry = &Sounds().registry;
  const std::vector<std::string>* registered = &Sounds().paths;
};

const char* const kSinglePathsTheGameLoads[] = {
    "Sounds/PlayerRunning",      "Sounds/Player-Death",       "Sounds/Player-Jump",  "Sounds/Player-Flying",
    "Sounds/Player-Swim",        "Sounds/Player-Eat-Sound",   "Sounds/Player-Food-Pickup",
    "Sounds/Player-Food-Drop",   "Sounds/Player-Fire-Sound",  "Sounds/Menu-Music",   "Sounds/Battle-Arena-Music1",
    "Sounds/Enemy/Attack",       "Sounds/Enemy/Death",        "Sounds/Enemy/Hurt",
};

TEST_F(SoundRegistrationTest, EveryClipTheGameLoadsByPathIsThereUnderItsOwnName) {
  for (const char* path : kSinglePathsTheGameLoads) {
    SCOPED_TRACE(path);
    const auto clip = registry->Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    const std::string p = path;
    // The name is whatever follows the last slash: "Sounds/Enemy/Attack" must give a clip called
    // "Attack".
    EXPECT_EQ(clip->name(), p.substr(p.rfind('/') + 1));
  }
}

// A folder to load, the prefix to strip before the number is read, and the clip names in the order
// expected afterwards.
struct FolderCase {
  const char* folder;
  const char* prefix;
  std::vector<std::string> ordered;
};

// Joins the shared registry of the fixture with the parameter access that TEST_P needs.
class NumberedFolderTest : public SoundRegistrationTest, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(NumberedFolderTest, HoldsItsNumberedClipsInNumberOrder) {
  auto clips = registry->LoadAll<AudioClip>(GetParam().folder);
  // Sorts the list in place. What LoadAll returned is not yet in number order, as the test of the
  // call clips below shows.
  OrderByNumberAfterPrefix(clips, GetParam().prefix);
  EXPECT_EQ(Names(clips), GetParam().ordered);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, NumberedFolderTest,
    ::testing::Values(
        FolderCase{"Sounds/Start", "Player-Start", {"Player-Start1", "Player-Start2", "Player-Start3", "Player-Start4"}},
        FolderCase{"Sounds/Call",
                   "Player-Call-Sound_",
                   {"Player-Call-Sound_1", "Player-Call-Sound_2", "Player-Call-Sound_3", "Player-Call-Sound_4",
                    "Player-Call-Sound_5", "Player-Call-Sound_6", "Player-Call-Sound_7", "Player-Call-Sound_8",
                    "Player-Call-Sound_9", "Player-Call-Sound_10"}},
        FolderCase{"Sounds/Attack", "Player-Attack", {"Player-Attack1", "Player-Attack2", "Player-Attack3"}}));

TEST_F(SoundRegistrationTest, CallClipsInPathOrderAreNotInNumberOrder) {
  // So that ordering by number is exercised wherever the calls are loaded.
  const auto clips = registry->LoadAll<AudioClip>("Sounds/Call");
  // Stops before the index below could run past the end of a short list.
  ASSERT_GE(clips.size(), 3u);
  // Compared as text, "_10" comes after "_1" and before "_2", so the tenth call stands second.
  // Ordered by number it would be last.
  EXPECT_EQ(clips[1]->name(), "Player-Call-Sound_10");
}

TEST_F(SoundRegistrationTest, ClipsAreMonoAudibleWithinRangeAndOfPlausibleLength) {
  // Decides which length limits apply. A long track that is missing from this set is measured
  // against the 4 seconds allowed for an effect and fails.
  const std::set<std::string> music = {"Sounds/Menu-Music", "Sounds/Battle-Arena-Music1", "Sounds/Music/Day/Day-Music_1",
                                       "Sounds/Music/Day/Day-Music_2", "Sounds/Music/Day/Day-Music_3",
                                       "Sounds/Music/Night", "Sounds/Music/Cave"};
  for (const std::string& path : *registered) {
    SCOPED_TRACE(path);
    const auto clip = registry->Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    if (music.count(path)) {
      EXPECT_GE(clip->length(), 15.0f);
      EXPECT_LE(clip->length(), 40.0f);
    } else {
      EXPECT_GE(clip->length(), 0.05f);
      EXPECT_LE(clip->length(), 4.0f);
    }
    // The largest distance from zero in either direction. A clip that touches 1.0 exactly still
    // passes.
    float peak = 0.0f;
    for (float s : clip->samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.1f) << "audible";
    EXPECT_LE(peak, 1.0f) << "not clipped";
  }
  // The loop above sees registered paths alone, so a name in the set that matches no clip would go
  // unnoticed without this check.
  for (const std::string& m : music) EXPECT_NE(registry->Load<AudioClip>(m), nullptr) << m;
}

TEST_F(SoundRegistrationTest, NoTwoClipsSoundTheSame) {
  // Keyed by the complete sample data, so two clips clash when every sample is equal. Clips that
  // merely resemble each other pass.
  std::map<std::vector<float>, std::string> seen;
  for (const std::string& path : *registered) {
    const auto clip = registry->Load<AudioClip>(path);
    // On a clash emplace leaves the first entry in place, so the message can name the earlier clip
    // that this one repeats.
    auto [it, fresh] = seen.emplace(clip->samples(), path);
    EXPECT_TRUE(fresh) << path << " is a copy of " << it->second;
  }
}

TEST_F(SoundRegistrationTest, LoopingClipsFillWholeBars) {
  // The movement, eating and drinking loops are padded to their bar so that they repeat in time.
  const std::map<std::string, float> loops = {{"Sounds/PlayerRunning", 0.8f}, {"Sounds/Player-Flying", 1.0f},
                                              {"Sounds/Player-Swim", 1.2f},   {"Sounds/Player-Eat-Sound", 0.9f},
                                              {"Sounds/Actions/Drink", 1.0f}};
  for (const auto& [path, bar] : loops) {
    const auto clip = registry->Load<AudioClip>(path);
    ASSERT_NE(clip, nullptr) << path;
    // The tolerance is a millisecond, about 22 samples at 22050 Hz. The running loop of 0.8
    // seconds should thus hold 17640 samples, give or take those 22.
    EXPECT_NEAR(clip->length(), bar, 1e-3f) << path;
  }
}

TEST_F(SoundRegistrationTest, EveryRegisteredPathIsDistinctAndTheWholeSetStaysSmall) {
  // Repeated paths collapse in the set and make it smaller than the list.
  const std::set<std::string> unique(registered->begin(), registered->end());
  EXPECT_EQ(unique.size(), registered->size());
  size_t samples = 0;
  for (const std::string& path : *registered) samples += registry->Load<AudioClip>(path)->samples().size();
  // 32 MiB is 33554432 bytes. At 4 bytes a sample that is 8388608 samples, or about 380 seconds of
  // mono sound at 22050 Hz for the whole set.
  EXPECT_LT(samples * sizeof(float), 32u << 20) << "under 32 MiB of PCM";
}

TEST(SoundRendering, BadLayersAreRefusedWithTheClipsName) {
  // A clip without a single layer is refused with an exception, not rendered as silence.
  EXPECT_THROW(content::RenderSound("Empty", {}), std::invalid_argument);
  try {
    // Half of the 22050 Hz that the registered clips use is 11025, and 20000 lies well above it.
    content::RenderSound("Shrill", {content::At(0.0, {.duration = 0.2, .baseFrequency = 20000})});
    // Reached when nothing was thrown. The try block is used in place of EXPECT_THROW because the
    // text of the exception is examined too.
    ADD_FAILURE() << "a tone above half the sample rate was accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Shrill"));
  }
}

// ---- Wiring the sound manager ------------------------------------------------------------------

struct InstalledPrefs {
  // Held in a base class that is listed before EngineTest, so the preferences are installed before
  // the engine fixture is built and removed after it has been torn down.
  test::ScopedMemoryPrefs prefs;
};

// Builds a scene with a tagged camera and a wired sound manager. The tests play roles through the
// manager and read the result from the audio sources on the camera.
class WiredSoundManagerTest : public InstalledPrefs, public test::EngineTest {
 protected:
  SoundManager* sounds = nullptr;
  GameObject* camera = nullptr;
  std::vector<std::string> missing;

  // The stored volumes and the tagged camera are in place before the manager component is added,
  // and the wiring is done before the first frame runs.
  void SetUp() override {
    Controller::SetMusicValue(0.5f);
    Controller::SetSFXValue(0.5f);
    engine.resources() = Sounds().registry;
    camera = engine.CreateGameObject("Main Camera");
    camera->set_tag("MainCamera");
    sounds = engine.CreateGameObject("Sound Manager")->AddComponent<SoundManager>();
    missing = content::WireSoundManager(*sounds, engine.resources());
    Frames(1);
  }

  // The clip of the source the operation made or played.
  std::string ClipPlayedBy(const std::function<void(SoundManager&)>& play) {
    // A sound may come from a source added for it or from one that already exists. The count taken
    // before the call tells the two apart: if it has grown, the last source is the new one.
    const size_t before = camera->GetComponents<AudioSource>().size();
    play(*sounds);
    const auto after = camera->GetComponents<AudioSource>();
    if (after.size() > before) return after.back()->clip() ? after.back()->clip()->name() : "(none)";
    // No source was added, so the first one playing besides the background is taken. Sounds left
    // over from an earlier call would be mistaken for this one, so callers stop them first.
    for (AudioSource* s : after) {
      if (s->isPlaying() && s != sounds->backgroundSource()) return s->clip()->name();
    }
    return "(nothing)";
  }
};

TEST_F(WiredSoundManagerTest, EveryRoleFindsItsClip) {
  EXPECT_THAT(missing, ::testing::IsEmpty());
  std::vector<std::string> days;
  for (const auto& c : sounds->dayBackgroundClips) days.push_back(c->name());
  EXPECT_THAT(days, ::testing::ElementsAre("Day-Music_1", "Day-Music_2", "Day-Music_3"));
  ASSERT_EQ(sounds->callClips.size(), 10u);
  EXPECT_EQ(sounds->callClips.front()->name(), "Player-Call-Sound_1");
  EXPECT_EQ(sounds->callClips.back()->name(), "Player-Call-Sound_10");
  // Nothing has been asked to play yet. After the wiring and one frame the background source
  // already holds the menu track.
  EXPECT_EQ(sounds->backgroundSource()->clip()->name(), "Menu-Music");
}

TEST_F(WiredSoundManagerTest, EveryRoleSoundsTheClipRegisteredAtItsPath) {
  for (const SoundRole& role : kSoundRoles) {
    // ClipPlayedBy passes over the background source, so it cannot observe these roles.
    if (role.play == SoundPlay::kMusic) continue;  // the background source: below
    SCOPED_TRACE(role.path);
    EXPECT_EQ(ClipPlayedBy([&](SoundManager& m) { m.Play(role.sound); }), SoundName(role.sound));
    // Silences everything but the background before the next role. A source still sounding could
    // otherwise be reported for a role that reuses an existing source.
    sounds->StopWinSound();
    for (AudioSource* s : camera->GetComponents<AudioSource>()) {
      if (s != sounds->backgroundSource()) s->Stop();
    }
  }
}

TEST_F(WiredSoundManagerTest, MusicRolesAreTheDayNightCaveAndMenuTracks) {
  sounds->PlayGameBackgroundSound();
  EXPECT_EQ(sounds->backgroundSource()->clip()->name(), "Day-Music_1");
  // Changing the time of day is followed by another request for the background sound, and the clip
  // is read after that.
  sounds->SetIsDayTime(false);
  sounds->PlayGameBackgroundSound();
  EXPECT_EQ(sounds->backgroundSource()->clip()->name(), "Night");
  sounds->Play(Sound::kCaveAmbience);
  EXPECT_EQ(sounds->backgroundSource()->clip()->name(), "Cave");
  sounds->Play(Sound::kMenuMusic);
  EXPECT_EQ(sounds->backgroundSource()->clip()->name(), "Menu-Music");
}

TEST(WireSoundManagerAloneTest, MissingClipsAreReportedAndLeaveTheScenesChoice) {
  Engine engine;
  auto* m = engine.CreateGameObject("Sound Manager")->AddComponent<SoundManager>();
  // A recognisable clip set before the wiring, standing for a choice made in the scene.
  const auto own = AudioClip::Create("own", 1000, 1, std::vector<float>(100));
  m->clip(Sound::kLevelUp) = own;
  // Holds a single event clip, so every other role goes without and has to be reported.
  ResourceRegistry partial;
  partial.RegisterAsset<AudioClip>("Sounds/Events/GameOver", AudioClip::Create("GameOver", 1000, 1, std::vector<float>(10)));
  const std::vector<std::string> missing = content::WireSoundManager(*m, partial);
  // Compares the pointers: the very same clip must still be there, not one that is merely equal.
  EXPECT_EQ(m->clip(Sound::kLevelUp), own);
  ASSERT_NE(m->clip(Sound::kGameOver), nullptr);
  EXPECT_EQ(m->clip(Sound::kGameOver)->name(), "GameOver");
  EXPECT_THAT(missing, ::testing::Contains("Sounds/Events/LevelUp"));
  // Roles filled from a folder are reported by the folder's path, not by the clips expected inside
  // it.
  EXPECT_THAT(missing, ::testing::Contains("Sounds/Call"));
  EXPECT_THAT(missing, ::testing::Contains("Sounds/Music/Day"));
  EXPECT_THAT(missing, ::testing::Not(::testing::Contains("Sounds/Events/GameOver")));
}

}  // namespace
}  // namespace wk
