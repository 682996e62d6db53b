// The creature's own sounds: the starting and attack clips in rotation across runs, the movement
// loop for each medium, and the sound-effects volume from the sound manager.
#include <gtest/gtest.h>

#include "camera_audio/sound_manager.h"
#include "persistence/controller.h"
#include "support/player_fixture.h"

namespace wk {
namespace {

using test::PlayerFixture;

class SoundsTest : public PlayerFixture {
 protected:
  // Reads as an empty string when the source or its clip is missing, so a sound that was never
  // made shows up as a text mismatch instead of a null dereference.
  static std::string ClipOf(const AudioSource* s) { return s && s->clip() ? s->clip()->name() : ""; }
};

TEST_F(SoundsTest, StartingClipsRotateAcrossRunsAndARandomOneFollowsEveryThirtySeconds) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  EXPECT_EQ(player->startingSource(), nullptr);
  Seconds(1.6);  // the loading routine at 1 s, then half a second
  // The source is made by the loading routine, not at spawn: it is null just after SpawnPlayer and
  // must exist once 1.6 s have passed.
  ASSERT_NE(player->startingSource(), nullptr);
  EXPECT_EQ(ClipOf(player->startingSource()), "Player-Start1");
  EXPECT_TRUE(player->startingSource()->isPlaying());
  // Each 30 s step carries the clock past exactly one more change of clip, keeping the 0.6 s
  // margin after the loading routine.
  Seconds(30.0);
  EXPECT_EQ(ClipOf(player->startingSource()), "Player-Start2");
  Seconds(30.0);
  EXPECT_EQ(ClipOf(player->startingSource()), "Player-Start3");
  Seconds(30.0);
  EXPECT_EQ(ClipOf(player->startingSource()), "Player-Start1") << "wraps round";
  // The index counts from 0 and outlives the creature. Four clips have been taken from a set of
  // three (1, 2, 3, 1), so it stands at 4 % 3 = 1, which is Player-Start2.
  EXPECT_EQ(Controller::GetStartClipIndex(3), 1) << "the next run goes on from here";
}

TEST_F(SoundsTest, BitesTakeTheAttackClipsInTurn) {
  Ground();
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.3);
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    player->Attack();
    heard.push_back(ClipOf(player->attackSource()));
    // The bite has to finish before the next Attack, so that each pass of the loop is a bite of
    // its own. The clip is read before this wait, right after the bite begins.
    ASSERT_TRUE(RunUntil([&] { return player->State() == Constants::kPlayerIdle; }, 3.0));
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"Player-Attack1", "Player-Attack2", "Player-Attack1"}));
}

TEST_F(SoundsTest, TheMovementLoopFollowsTheMedium) {
  Slab("Bank", "Terrain", {0, -1, 0}, {10, 2, 10});
  // Both slabs are 10 deep and placed 10 apart along z, so they meet edge to edge and a run
  // towards +Z goes straight from ground to water.
  Slab("Pond", "Water", {0, -1, 10}, {10, 2, 10});
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.3);
  AllowMovement();
  player->Move({0, 3});
  EXPECT_EQ(ClipOf(player->movementLoopSource()), "PlayerRunning");
  EXPECT_TRUE(player->movementLoopSource()->isPlaying());
  ASSERT_TRUE(RunUntil([&] { return player->isOnWater; }, 4.0));
  // The clip is checked after a fresh Move, once isOnWater has turned true.
  player->Move({0, 3});
  EXPECT_EQ(ClipOf(player->movementLoopSource()), "Player-Swim");
  // Set by hand with no frame run since the water was reached, so flying has to win over swimming.
  player->isInAir = true;
  player->Move({0, 3});
  EXPECT_EQ(ClipOf(player->movementLoopSource()), "Player-Flying");
  player->Move({0, 0});
  Frames(1);
  EXPECT_FALSE(player->movementLoopSource()->isPlaying()) << "standing still is silent";
}

TEST_F(SoundsTest, TheSoundManagersVolumeReachesEverySourceButTheLoopKeepsItsOwnLevel) {
  Ground();
  auto* sounds = engine.CreateGameObject("Sounds")->AddComponent<SoundManager>();
  // Assigned before the spawn, so the manager is already in place when the creature starts to
  // listen.
  run->sounds = Ref<SoundManager>(sounds);
  ASSERT_NE(SpawnPlayer({0, 0, 0}), nullptr);
  Seconds(0.5);  // it listens 0.25 s after its start
  AllowMovement();
  player->Move({0, 6});

  Controller::SetSFXValue(0.0f);
  // SetSFXValue alone changes the stored setting; ApplyVolume hands it on to the listening
  // sources, so it must come before the checks.
  sounds->ApplyVolume();
  EXPECT_FLOAT_EQ(player->movementLoopSource()->volume(), 0.0f);
  EXPECT_TRUE(player->movementLoopSource()->isPlaying()) << "silent, still running";
  EXPECT_FLOAT_EQ(player->attackSource()->volume(), 0.0f);

  Controller::SetSFXValue(0.6f);
  sounds->ApplyVolume();
  // A setting of 0.6 gives the loop its tuned running volume and not 0.6, while the attack and
  // jump sources take the setting as it is. Only the zero setting above silences the loop.
  EXPECT_FLOAT_EQ(player->movementLoopSource()->volume(), player->tuning.runningVolume);
  EXPECT_FLOAT_EQ(player->attackSource()->volume(), 0.6f);
  EXPECT_FLOAT_EQ(player->jumpSource()->volume(), 0.6f);

  engine.Destroy(&player->gameObject());
  // Lets the destruction take effect before the volume is sent out again.
  Frames(1);
  sounds->ApplyVolume();  // a creature that is gone has left the event
}

}  // namespace
}  // namespace wk
