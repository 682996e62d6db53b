// A battle level in play: how it starts, when and where its waves fall, how it is won and lost,
// and that it ends once.
#include <cmath>
#include <set>

#include "camera_audio/hx_camera.h"
#include "modes/battles_fixture.h"
#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/storage/player_prefs.h"
#include "platform/time/time_state.h"

namespace wk {
namespace {

using Phase = BattlesController::Phase;

// Plays battle levels in simulated time, from Start through the falling waves to a win or a loss.
// The phase goes from idle, by way of waiting when the camera makes an opening move, to running,
// and then to won or lost. Enemies killed and enemies gone both count towards the end of a level,
// but only kills pay. Timing matters throughout: the clock ticks once a second and the second wave
// falls ten seconds after the first, so the waits are chosen just short of or just past those
// moments.
class BattlesControllerTest : public test::BattlesFixture {
 protected:
  // In the creature's own space a negative z means behind it, whichever way it faces in the world.
  Vector3 Local(const Enemy& e) const { return player->transform().InverseTransformPoint(e.transform().position()); }
  // Taken from the wolf's data, so the expected sums follow a change of its reward.
  int WolfReward() const { return content::EnemySpecFor(kWolf).tuning.rewardValue; }
};

TEST_F(BattlesControllerTest, ALevelStartsFromTheMenuNamesItsEnemiesAndWaitsForTheCameraOpening) {
  // The camera has to be there before the level starts, because its opening move is what the level
  // waits for.
  HxCamera* camera = AddOpeningCamera();
  Start(1);
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kBattles);
  EXPECT_FALSE(menu->activeSelf());
  ASSERT_NE(player, nullptr);
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "杀死\n3 敌方氏族s");
  EXPECT_EQ(CountdownShown(), "02:30");
  AudioSource* music = battles->backgroundSource();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->clip(), arenaMusic);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), Controller::GetMusicValue());

  Seconds(3);
  // Three seconds have passed and the clock still holds its full 150, so neither ticks nor waves
  // have begun.
  EXPECT_EQ(battles->maxTimerDuration, 150) << "the clock waits for the opening move";
  EXPECT_TRUE(WaveEnemies().empty());

  // Ends the opening move by hand, which releases both the first wave and the clock.
  camera->DisableStartingRotation();
  Frames(2);
  EXPECT_EQ(WaveEnemies().size(), 2u) << "the first wave at once";
  EXPECT_EQ(VisibleMessage(), "敌人来袭");
  EXPECT_TRUE(Playing(incoming));
  Seconds(1.0);
  EXPECT_EQ(CountdownShown(), "02:29");
}

TEST_F(BattlesControllerTest, WithTheCameraAlreadyAtRestTheLevelRunsAtOnce) {
  GameObject* go = engine.CreateGameObject("Main Camera");
  go->set_tag("MainCamera");
  go->AddComponent<HxCamera>();  // never told of the creature: it makes no opening move
  Start(1);
  // Slightly more than one second, so exactly one tick has happened and 150 has become 149.
  Seconds(1.05);
  EXPECT_EQ(battles->maxTimerDuration, 149);
  EXPECT_EQ(WaveEnemies().size(), 2u);
}

// Seeded: the same drops every run.
TEST_F(BattlesControllerTest, WavesFallBehindTheCreatureEveryTenSecondsAndAttackAtOnce) {
  Start(1);
  const std::vector<Enemy*> first = WaveEnemies();
  ASSERT_EQ(first.size(), 2u);
  std::set<int> directions;
  for (Enemy* e : first) {
    const Vector3 at = Local(*e);
    EXPECT_LE(at.z, -14.5f) << "behind, 15 to 24 units out";
    EXPECT_GE(at.z, -24.5f);
    // Sideways distance for each unit of distance behind. The sign of z is turned so that the
    // slope keeps the sign of x.
    const float slope = at.x / -at.z;
    // Rounds to the nearest fifth: 0.41 times 5 is 2.05, which rounds to 2 and gives 0.4.
    const float nearest = std::round(std::fabs(slope) * 5.0f) / 5.0f;
    EXPECT_NEAR(std::fabs(slope), nearest, 0.04f) << "along one of the six directions";
    EXPECT_TRUE(nearest == 0.2f || nearest == 0.4f || nearest == 0.6f) << slope;
    // Keeps the sign, so slopes of -0.4 and 0.4 become -2 and 2 and count as two directions.
    directions.insert(static_cast<int>(std::round(slope * 5.0f)));
    EXPECT_LT(e->transform().position().y, 2.0f) << "on the ground";
  }
  EXPECT_EQ(directions.size(), 2u) << "each drop its own direction";

  Frames(2);
  for (Enemy* e : first) {
    EXPECT_TRUE(e->IsProvoked()) << "it comes for the creature at once";
    EXPECT_EQ(e->target.get(), player);
  }
  const float startDistance = Local(*first[0]).magnitude();
  Seconds(1.5);
  EXPECT_LT(Local(*first[0]).magnitude(), startDistance - 3.0f) << "running at the creature";

  // Together with the 1.5 seconds above this stops half a second short of the second wave; the
  // next 0.6 seconds cross the ten-second mark.
  Seconds(8.0);
  EXPECT_EQ(WaveEnemies().size(), 2u) << "9.5 s in";
  Seconds(0.6);
  EXPECT_EQ(WaveEnemies().size(), 3u) << "the second wave 10 s after the first";
  Seconds(12);
  EXPECT_EQ(WaveEnemies().size(), 3u) << "no third wave";
  // No wave is left to fall, but three wolves still live, so running out of waves alone must not
  // end the level.
  EXPECT_EQ(battles->phase(), Phase::kRunning) << "the level runs on until its enemies are dead";
}

TEST_F(BattlesControllerTest, AWaveOfMoreThanSixGoesRoundTheDirectionsAgainFurtherOut) {
  Start(2);
  const std::vector<Enemy*> wave = WaveEnemies();
  ASSERT_EQ(wave.size(), 8u);
  int further = 0;
  for (size_t i = 0; i < wave.size(); ++i) {
    const float behind = -Local(*wave[i]).z;
    EXPECT_GE(behind, 14.5f);
    // The limit is ten units wider than for a small wave, because the drops of the second round
    // land further out.
    EXPECT_LE(behind, 34.5f);
    // Adds 1 for a drop beyond the reach of the first round, whose distances end at 24.
    further += behind > 24.5f;
    for (size_t j = 0; j < i; ++j) {
      EXPECT_GT(Vector3::Distance(wave[i]->transform().position(), wave[j]->transform().position()), 1.5f)
          << i << " and " << j << " apart";
    }
  }
  // Eight drops over six directions leave two for the second round.
  EXPECT_EQ(further, 2) << "the seventh and eighth drop";
}

TEST_F(BattlesControllerTest, WinningPaysOnceStoresThreeStarsAndGoesBackToTheMenu) {
  Start(1);
  const int before = Controller::GetCurrency();
  // Kills the two wolves of the first wave. All living enemies are dead now, yet the level must
  // wait for the third.
  KillAll();
  EXPECT_EQ(battles->phase(), Phase::kRunning) << "a wave is still to come";
  // Just past the ten seconds after which the second wave falls.
  Seconds(10.1);
  KillAll();
  EXPECT_TRUE(battles->IsWon());
  EXPECT_EQ(battles->enemyKillCount, 3);
  // Three wolf rewards plus the prize of 4000. The run's own total on the next line leaves out
  // what the player had before.
  EXPECT_EQ(Controller::GetCurrency(), before + 3 * WolfReward() + 4000);
  EXPECT_EQ(gc->collectedCurrency, 3 * WolfReward() + 4000);
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "你赢了!!\n4,000 冒险点");
  EXPECT_TRUE(Playing(won));
  EXPECT_EQ(PlayerPrefs::GetInt("battleModeKey1"), 3);
  EXPECT_FALSE(battles->IsInvoking()) << "the clock stopped";

  // The creature dying after the win changes nothing.
  const int loads = engine.scenes().loadCount();
  // Reports an empty health bar after the win. Message, sound and currency must all stay as the
  // win left them.
  gc->SliderEmpty();
  Frames(2);
  EXPECT_EQ(VisibleMessage(), "你赢了!!\n4,000 冒险点");
  EXPECT_FALSE(Playing(lost));
  EXPECT_EQ(Controller::GetCurrency(), before + 3 * WolfReward() + 4000);
  // The reload comes a few seconds after the win, so the load count was noted beforehand and may
  // grow by one only.
  Seconds(3.1);
  EXPECT_EQ(engine.scenes().loadCount(), loads + 1) << "back to the menu";
}

struct Loss {
  const char* what;
  bool clockRunsOut;  // else the creature's health runs out
  const char* text;
};

// GoogleTest finds this by name and uses it to print the parameter in its reports instead of the
// raw bytes of the struct.
void PrintTo(const Loss& loss, std::ostream* os) { *os << loss.what; }

// Joins the battle fixture with a parameter, so both ways of losing go through the same checks.
class BattlesLossTest : public BattlesControllerTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(BattlesLossTest, ALostLevelStaysLost) {
  const Loss& c = GetParam();
  // Set before the start, because the clock is filled from it then. Three seconds end well before
  // the second wave is due, so a wave is still pending when the level is lost.
  battles->countdownStart = 3;
  Start(1);
  if (c.clockRunsOut) {
    Seconds(3.1);
  } else {
    // Far more damage than the creature has health, so one call is enough to kill it.
    EXPECT_TRUE(ui->ReduceHealth(100000));
  }
  Frames(2);
  EXPECT_EQ(battles->phase(), Phase::kLost);
  EXPECT_EQ(VisibleMessage(), c.text);
  EXPECT_TRUE(Playing(c.clockRunsOut ? outOfTime : lost));
  // The two ways of losing have their own sounds, and only the matching one may play.
  EXPECT_FALSE(Playing(c.clockRunsOut ? lost : outOfTime));
  EXPECT_FALSE(battles->IsInvoking("CountdownTick")) << "the clock stopped";
  EXPECT_FALSE(battles->IsInvoking("StartWave")) << "and the pending wave with it";

  // A bite or a spell landing afterwards pays for its enemy, not for the level.
  const int before = Controller::GetCurrency();
  KillAll();
  Frames(2);
  // The two wolves of the first wave still pay their rewards, but the 4000 for the level must not
  // be added.
  EXPECT_EQ(Controller::GetCurrency(), before + 2 * WolfReward());
  EXPECT_FALSE(battles->IsWon());
  EXPECT_EQ(PlayerPrefs::GetInt("battleModeKey1"), 0);
  EXPECT_EQ(VisibleMessage(), c.text);
}

// The text of what becomes part of the test name, and GoogleTest accepts only letters, digits and
// underscores there, so it must stay free of spaces.
INSTANTIATE_TEST_SUITE_P(Endings, BattlesLossTest,
                         ::testing::Values(Loss{"TheClockRunsOut", true, "对不起，你没时间了"},
                                           Loss{"TheCreatureDies", false, "你被打败了！！"}),
                         [](const ::testing::TestParamInfo<Loss>& info) { return std::string(info.param.what); });

TEST_F(BattlesControllerTest, AnEnemyGoneWithoutADeathSettlesItsShareWithoutPay) {
  Start(4);
  Frames(2);
  EXPECT_EQ(battles->enemiesGone, 1) << "the crocodile found no water to stand on";
  const std::vector<Enemy*> living = LivingWaveEnemies();
  // The lone wolf is taken by index below, so the test must stop here if anything else is still
  // alive.
  ASSERT_EQ(living.size(), 1u);
  const int before = Controller::GetCurrency();
  Kill(living[0]);
  // One enemy gone and one killed settle the level's two, which makes it a win even though only
  // the kill pays.
  EXPECT_TRUE(battles->IsWon());
  EXPECT_EQ(battles->enemyKillCount, 1);
  EXPECT_EQ(Controller::GetCurrency(), before + WolfReward() + 4000);
}

TEST_F(BattlesControllerTest, AnEnemyThatMeetsTheWorldsEdgeCountsAsGone) {
  Start(1);
  Enemy* wolf = WaveEnemies()[0];
  // The block is four units wide and set around the wolf, so the two touch at once without the
  // wolf having to walk to an edge.
  Slab("Edge", "BoundaryCollider", wolf->transform().position() + Vector3{0.0f, 0.5f, 0.0f}, {4.0f, 4.0f, 4.0f});
  ASSERT_TRUE(RunUntil([&] { return wolf->IsDead(); }, 1.0));
  EXPECT_EQ(battles->enemiesGone, 1);
  EXPECT_EQ(battles->enemyKillCount, 0);
  KillAll();
  Seconds(10.1);
  // One wolf gone, one killed in the first wave and one killed here account for all three.
  KillAll();
  EXPECT_TRUE(battles->IsWon()) << "the level can still be won";
}

TEST_F(BattlesControllerTest, InitRefusesASecondStartAndBeginsWithFreshCounters) {
  // Values left as if by an earlier level. Start has to replace them, or the kills and the clock
  // would begin in the wrong place.
  battles->enemyKillCount = 5;
  battles->enemiesGone = 2;
  battles->totalEnemiesToKill = 9;
  battles->currentWaveIndex = 4;
  battles->maxTimerDuration = 3;
  Start(1);
  EXPECT_EQ(battles->enemyKillCount, 0);
  EXPECT_EQ(battles->enemiesGone, 0);
  EXPECT_EQ(battles->maxTimerDuration, 150);
  EXPECT_EQ(battles->currentWaveIndex, 1) << "the first wave dropped";
  // The refused calls must change nothing: level number, enemy total and the single first wave are
  // checked after them.
  EXPECT_FALSE(battles->Init(1)) << "a double click";
  EXPECT_FALSE(battles->Init(2));
  Frames(1);
  EXPECT_EQ(battles->levelNumber(), 1);
  EXPECT_EQ(battles->totalEnemiesToKill, 3);
  EXPECT_EQ(WaveEnemies().size(), 2u) << "one first wave";
}

TEST_F(BattlesControllerTest, ALevelWithoutEnemiesIsNeverStarted) {
  // A known value, so that a refused level which still recorded itself as the last one would be
  // noticed.
  BattlesController::lastLevelNumber = 1;
  for (int level : {0, -1, 3, 5, 13}) {
    SCOPED_TRACE(level);
    EXPECT_FALSE(battles->Init(level));
    Frames(1);
    EXPECT_EQ(battles->phase(), Phase::kIdle);
    EXPECT_TRUE(menu->activeSelf()) << "the player stays in the menu";
    EXPECT_EQ(run->player.get(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the world stays paused";
    EXPECT_EQ(BattlesController::lastLevelNumber, 1);
  }
}

// The scene reloads for a replay (the game-over screen's restart in battles mode).
class BattlesReplayTest : public test::BattlesFixture {
 protected:
  BattlesReplayTest() { openingCameraOnReload = true; }  // so the replayed level waits for it
  void Replay(int lastLevel) {
    // The level number and the restart type are static, so they survive the scene reload and tell
    // the new scene what to start. Both must be set before the restart is pressed.
    BattlesController::lastLevelNumber = lastLevel;
    GameController::restartType = RestartType::kBattles;
    gc->RestartPressed();
    // Gives the reload and the start of the new scene a few frames to finish.
    Frames(4);
  }
};

TEST_F(BattlesReplayTest, ARestartReplaysTheLastLevelWithoutTheMenu) {
  Replay(2);
  EXPECT_EQ(battles->levelNumber(), 2);
  // The reloaded scene has an opening camera, so the replay stops in this phase and can be
  // examined before a wave falls.
  EXPECT_EQ(battles->phase(), Phase::kWaitingForOpening);
  EXPECT_EQ(run->mode->Kind(), RunModeKind::kBattles);
  EXPECT_FALSE(menu->activeSelf());
  EXPECT_NE(run->player.get(), nullptr);
  EXPECT_EQ(battles->totalEnemiesToKill, 8);
}

TEST_F(BattlesReplayTest, ARestartIntoALevelThatIsNoneLeavesTheMenuOpen) {
  // There is no level with this number, so the start is refused after the reload and the player is
  // left in the menu without a creature.
  Replay(40);
  EXPECT_EQ(battles->phase(), Phase::kIdle);
  EXPECT_TRUE(menu->activeSelf());
  EXPECT_EQ(run->player.get(), nullptr);
}

}  // namespace
}  // namespace wk
