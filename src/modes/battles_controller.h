#pragma once
// BattlesController: runs one battle level of the gameplay scene. Init(n) starts level n through
// the main menu's battles start (the creature is placed without the open world's population),
// names what the level holds, plays the arena music and waits for the camera's opening move.
// Then the countdown ticks every second and every 10 s a wave of enemies falls behind the
// creature and attacks at once. Every wave enemy killed, or gone from play without a death (it
// found no ground, it met the world's edge), settles one of the level's enemies; when all are
// settled the level is won: 4000 points and three stars, which unlock the next level. The clock
// running out or the creature's death loses it. A level ends once: after the win or the loss the
// enemies are no longer listened to and nothing changes the outcome.
//
//   battles->waveGroups = variant.waveGroups;  // level n at index n - 1
//   battles->Init(3);                          // false: already playing, or level 3 has no enemies
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/run_services.h"
#include "enemies/wave_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"

namespace wk {

class AudioSource;
class Enemy;
class HxCamera;
class ResourceRegistry;

class BattlesController : public RunBehaviour {
 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static constexpr int awardValue = 4000;
  static constexpr float waveTime = 10.0f;  // seconds between waves
  static constexpr float kStartingMessageSeconds = 4.0f;
  static constexpr float kIncomingMessageSeconds = 3.0f;
  static constexpr int kWonStars = 3;
  static constexpr const char* kArenaMusicPath = "Sounds/Battle-Arena-Music1";
  // A wave enemy falls from this height behind the creature, 5 to 14 (+ 10) units per unit of
  // its drop direction; beyond the six directions the next round of drops lies 10 further out.
  static constexpr float kDropHeight = 200.0f;
  static constexpr int kDistanceMin = 5, kDistanceMax = 14, kDistanceAdd = 10;  // inclusive range
  static constexpr int kRoundStep = 10;
  static constexpr int kDropDirectionCount = 6;

  // The level being played; kept across the scene reload so a restart replays it (0: none yet).
  static inline int lastLevelNumber = 0;

  // One line of the starting message: the enemies of a kind, by the template's cleaned name.
  struct EnemyCollection {
    std::string name;
    int Count = 0;
  };

  enum class Phase { kIdle, kWaitingForOpening, kRunning, kWon, kLost };

  // ---- Set by the scene ------------------------------------------------------------------------
  std::vector<WaveGroup> waveGroups;  // level n at index n - 1 (the variant's record)
  int countdownStart = 150;           // seconds on the clock when a level starts
  Clip enemiesInComingClip, outOfTimeClip, youWonClip, youLostClip;

  // ---- Run state -------------------------------------------------------------------------------
  int maxTimerDuration = 0;  // seconds left on the countdown
  int currentWaveIndex = 0;  // the next wave to start
  int enemyKillCount = 0;    // wave enemies killed
  int enemiesGone = 0;       // wave enemies that left play without a death (no pay)
  int totalEnemiesToKill = 0;

  Phase phase() const { return phase_; }
  bool IsOver() const { return phase_ == Phase::kWon || phase_ == Phase::kLost; }
  bool IsWon() const { return phase_ == Phase::kWon; }
  // The level of this scene's battle (0 before Init).
  int levelNumber() const { return levelNumber_; }
  AudioSource* backgroundSource() const { return backgroundSource_.get(); }

  // The level has waves with at least one enemy whose template exists.
  bool HasLevel(int levelNumber) const;
  // Starts level `levelNumber` (1-based); false, changing nothing, when a level is already under
  // way in this scene or that level has no enemies (the player stays in the menu).
  bool Init(int levelNumber);
  // The creature died or the clock ran out: the countdown and the pending wave stop, the enemies
  // are no longer counted. Nothing after a win.
  void GameOver();
  void PlayOutOfTimeSound();
  void PlayLostSound();

  // The level's enemies grouped by their template's name without "Boss", "Giant" and "Super", in
  // order of first appearance; templates that do not exist count for nothing.
  static std::vector<EnemyCollection> CollectEnemies(const WaveGroup& level, const ResourceRegistry& resources);
  // "杀死", then a line per group: the count, " 敌方氏族", and "s" (or "es" after a name ending in
  // a lowercase s) unless the count is 1.
  static std::string StartingMessage(const std::vector<EnemyCollection>& groups);
  // mm:ss of the seconds left, each two digits ("02:30"); nothing below 00:00.
  static std::string CountdownText(int seconds);
  // The six drop directions in the creature's frame, before they are shuffled.
  static std::array<Vector3, kDropDirectionCount> DropDirections();
  // Where drop `index` of a wave lands in the creature's frame, `distance` units per direction
  // unit: the directions wrap, each round further out.
  static Vector3 DropPoint(const std::array<Vector3, kDropDirectionCount>& directions, int index, int distance);

  const OperationTable& Operations() const override;

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  struct WaveEnemy {
    Ref<Enemy> enemy;
    EventToken death = 0, removed = 0, gone = 0;
    bool provoked = false;
  };

  void OnOpeningComplete();
  void CountdownTick();
  void StartWave();
  void DropEnemy(const std::string& templatePath, Vector3 localPoint);
  void Follow(Enemy& enemy);
  void Unfollow(Enemy* enemy);
  void UnfollowAll();
  void Settle(Enemy* enemy, bool killed);
  void Win();
  void StopClock();
  void ShowCountdown();
  void StartArenaMusic();
  void PlayOneShot(const Clip& clip);
  void ProvokeStartedEnemies();
  HxCamera* FollowCamera() const;

  Phase phase_ = Phase::kIdle;
  int levelNumber_ = 0;
  WaveGroup currentWaveGroup;
  std::vector<WaveEnemy> waveEnemies_;
  Ref<AudioSource> backgroundSource_;
  Ref<HxCamera> camera_;
  EventToken cameraToken_ = 0;
};

}  // namespace wk
