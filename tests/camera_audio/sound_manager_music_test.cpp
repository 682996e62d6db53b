// Background music: the day tracks rotate from run to run through the stored index; night, cave
// and menu music; stopping it for battles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_audio/sound_manager_fixture.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {

using test::SoundManagerTest;

// Checks which clip the manager's one background source plays and how the stored day-track index
// moves. The tests start the manager by running a frame, choose a time of day or a role, and read
// the outcome as a clip name through Playing(). The index is kept in the preferences reached
// through Controller and not in the manager, so it outlives a manager that is destroyed and
// rebuilt, and several runs can be played through in one engine.
class SoundManagerMusicTest : public SoundManagerTest {
 protected:
  std::string Playing() const {
    const AudioSource* bg = sounds->backgroundSource();
    // A missing source, a stopped one and one without a clip all read as silence, so a single
    // string comparison covers both the track and whether it is playing.
    if (!bg || !bg->isPlaying() || !bg->clip()) return "(silence)";
    return bg->clip()->name();
  }

  // One run: a new scene's manager starts, and the run begins by day.
  std::string DayTrackOfANewRun() {
    // A frame is run so that the old manager is gone before its successor is created. The clips
    // have to be given before StartManager, because Start hands them to the sources it builds.
    engine.Destroy(host);
    Frames(1);
    host = engine.CreateGameObject("Sound Manager");
    sounds = host->AddComponent<SoundManager>();
    GiveEveryRoleAClip(*sounds);
    StartManager();
    sounds->SetIsDayTime(true);
    sounds->PlayGameBackgroundSound();
    return Playing();
  }
};

TEST_F(SoundManagerMusicTest, ConsecutiveRunsByDayPlayTheDayTracksInTurn) {
  std::vector<std::string> tracks;
  std::vector<int32_t> stored;
  for (int run = 0; run < 4; ++run) {
    tracks.push_back(DayTrackOfANewRun());
    stored.push_back(Controller::GetBackgroundMusicIndex());
  }
  EXPECT_THAT(tracks, ::testing::ElementsAre("day0", "day1", "day2", "day0"));
  // Each value is the index left for the next run: run 0 plays day0 and stores 1, and run 2 plays
  // day2, the last of three, and wraps to 0.
  EXPECT_THAT(stored, ::testing::ElementsAre(1, 2, 0, 1));
}

struct StoredIndexCase {
  int32_t stored;
  const char* track;
  int32_t next;
};

class StoredMusicIndexTest : public SoundManagerMusicTest, public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(StoredMusicIndexTest, PicksTheStoredTrackOrStartsAgainWhenTheIndexIsOutsideTheList) {
  Controller::SetBackgroundMusicIndex(GetParam().stored);
  StartManager();
  sounds->PlayGameBackgroundSound();
  EXPECT_EQ(Playing(), GetParam().track);
  EXPECT_EQ(Controller::GetBackgroundMusicIndex(), GetParam().next);
}

// With three day clips, 3 is the first index past the end and -4 lies below the start; both play
// day0 and store 1, just as a stored 0 does.
INSTANTIATE_TEST_SUITE_P(Indices, StoredMusicIndexTest,
                         ::testing::Values(StoredIndexCase{0, "day0", 1}, StoredIndexCase{2, "day2", 0},
                                           StoredIndexCase{3, "day0", 1}, StoredIndexCase{-4, "day0", 1}));

TEST_F(SoundManagerMusicTest, TheMenuMusicLoopsFromStart) {
  StartManager();
  EXPECT_EQ(Playing(), "Menu-Music");
  Seconds(1.0);  // longer than the clip
  EXPECT_EQ(Playing(), "Menu-Music");
}

TEST_F(SoundManagerMusicTest, ByNightTheNightTrackPlaysAndTheDayRotationWaits) {
  Controller::SetBackgroundMusicIndex(1);
  StartManager();
  sounds->SetIsDayTime(false);
  sounds->PlayGameBackgroundSound();
  EXPECT_EQ(Playing(), "Night");
  EXPECT_EQ(Controller::GetBackgroundMusicIndex(), 1);
}

TEST_F(SoundManagerMusicTest, CaveMenuAndStopSwitchTheOneMusicSource) {
  StartManager();
  sounds->PlayGameBackgroundSound();
  // These frames move the day track on, so the time of zero checked below shows a restart and not
  // a position that had never changed.
  Frames(3);
  sounds->Play(Sound::kCaveAmbience);
  EXPECT_EQ(Playing(), "Cave");
  EXPECT_FLOAT_EQ(sounds->backgroundSource()->time(), 0.0f) << "a new track starts from its beginning";
  sounds->Play(Sound::kMenuMusic);
  EXPECT_EQ(Playing(), "Menu-Music");
  sounds->StopBackgroundMusic();
  EXPECT_EQ(Playing(), "(silence)");
  EXPECT_EQ(CameraSources().size(), SoundManager::kLongLivedSourceCount) << "every track went through the same source";
}

TEST_F(SoundManagerMusicTest, WithoutDayTracksTheMusicGoesOnAndTheIndexStays) {
  // An empty list must neither silence the menu music begun at start nor reset the stored index: 2
  // stays 2 and does not fall back to 0.
  sounds->dayBackgroundClips.clear();
  Controller::SetBackgroundMusicIndex(2);
  StartManager();
  sounds->PlayGameBackgroundSound();
  EXPECT_EQ(Playing(), "Menu-Music");
  EXPECT_EQ(Controller::GetBackgroundMusicIndex(), 2);
}

}  // namespace
}  // namespace wk
