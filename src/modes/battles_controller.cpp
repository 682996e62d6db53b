/*
 * Drives one level through its phases, with phase_ deciding which calls still have an effect. Init
 * fills the counters and waits for the camera; OnOpeningComplete then starts the clock and
 * StartWave, which schedules itself again. Each enemy passes through DropEnemy and Follow, whose
 * listeners report to Settle, and Settle calls Win once kills and departures reach the total. That
 * total must therefore count exactly the enemies StartWave drops. phase_ never goes back to kIdle,
 * so one controller plays one level.
 */
#include "modes/battles_controller.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "camera_audio/hx_camera.h"
#include "camera_audio/sound_manager.h"
#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "menus/battle_button.h"
#include "menus/main_page_ui.h"
#include "menus/menu_ui.h"
#include "modes/battles_run_mode.h"
#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/math/random.h"
#include "platform/scene/engine.h"
#include "platform/ui/text.h"
#include "player/hx_player.h"

namespace wk {

namespace {

// The word must not be empty: find would match it at the same place forever.
void EraseAll(std::string& text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at)) text.erase(at, word.size());
}

}  // namespace

// The names given to Invoke, InvokeRepeating and CancelInvoke in this class are the ones listed
// here, so a renamed operation has to change in both places.
const OperationTable& BattlesController::Operations() const {
  static const OperationTable table = OperationTable::Of<BattlesController>({
      {"CountdownTick", &BattlesController::CountdownTick},
      {"StartWave", &BattlesController::StartWave},
  });
  return table;
}

// ---- Level data ----------------------------------------------------------------------------------

std::vector<BattlesController::EnemyCollection> BattlesController::CollectEnemies(const WaveGroup& level,
                                                                                  const ResourceRegistry& resources) {
  std::vector<EnemyCollection> groups;
  for (const WaveData& wave : level.waves) {
    for (const EnemyData& data : wave.enemyDatas) {
      const Template* t = resources.FindTemplate(data.enemyTemplate);
      // StartWave leaves out the same entries; if the two rules differed, the total could not
      // match the enemies dropped.
      if (!t || data.maxCount <= 0) continue;
      std::string name = t->name;
      // Variants merge into their base kind: 1 "BossWolf" and 3 "Wolf" become one group "Wolf"
      // with a count of 4.
      for (std::string_view word : {"Boss", "Giant", "Super"}) EraseAll(name, word);
      auto same = std::find_if(groups.begin(), groups.end(), [&](const EnemyCollection& g) { return g.name == name; });
      if (same == groups.end()) {
        groups.push_back({name, data.maxCount});
      } else {
        same->Count += data.maxCount;
      }
    }
  }
  return groups;
}

std::string BattlesController::StartingMessage(const std::vector<EnemyCollection>& groups) {
  std::string text = "杀死";
  for (const EnemyCollection& g : groups) {
    text += "\n" + std::to_string(g.Count) + " 敌方氏族";
    // The group's name only selects the ending; it is not printed itself.
    if (g.Count != 1) text += !g.name.empty() && g.name.back() == 's' ? "es" : "s";
  }
  return text;
}

std::string BattlesController::CountdownText(int seconds) {
  seconds = std::max(seconds, 0);
  char text[16];
  // The largest int still fits the buffer: 2147483647 gives "35791394:07", 11 characters.
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

std::array<Vector3, BattlesController::kDropDirectionCount> BattlesController::DropDirections() {
  return {{{0.2f, 0.0f, -1.0f},
           {-0.2f, 0.0f, -1.0f},
           {0.4f, 0.0f, -1.0f},
           {-0.4f, 0.0f, -1.0f},
           {0.6f, 0.0f, -1.0f},
           {-0.6f, 0.0f, -1.0f}}};
}

Vector3 BattlesController::DropPoint(const std::array<Vector3, kDropDirectionCount>& directions, int index,
                                     int distance) {
  // For index 8 and distance 20 the round is 1 and the direction is number 2, so the scale is 20 +
  // 10 = 30; with (0.4, 0, -1) there, the point is (12, 0, -30).
  const int round = index / kDropDirectionCount;
  return directions[static_cast<size_t>(index % kDropDirectionCount)] *
         static_cast<float>(distance + round * kRoundStep);
}

bool BattlesController::HasLevel(int levelNumber) const {
  // The lower bound is tested first, as the cast would turn a negative number into a huge one.
  if (levelNumber < 1 || static_cast<size_t>(levelNumber) > waveGroups.size()) return false;
  for (const EnemyCollection& g :
       CollectEnemies(waveGroups[static_cast<size_t>(levelNumber - 1)], engine().resources())) {
    if (g.Count > 0) return true;
  }
  return false;
}

// ---- Start ---------------------------------------------------------------------------------------

bool BattlesController::Init(int levelNumber) {
  // This check and the menu check below come before any state is written, which is what lets a
  // false return leave everything unchanged.
  if (phase_ != Phase::kIdle || !HasLevel(levelNumber) || !run) return false;
  MenuUI* menu = run->hud ? run->hud->menuUI.get() : nullptr;
  MainPageUI* mainPage = menu ? menu->mainPageUI.get() : nullptr;
  if (!mainPage) return false;  // a battle begins through the menu's battles start

  lastLevelNumber = levelNumber;
  levelNumber_ = levelNumber;
  // A copy, so the running level does not depend on later changes to waveGroups.
  currentWaveGroup = waveGroups[static_cast<size_t>(levelNumber - 1)];
  currentWaveIndex = 0;
  enemyKillCount = 0;
  enemiesGone = 0;
  maxTimerDuration = countdownStart;
  const std::vector<EnemyCollection> groups = CollectEnemies(currentWaveGroup, engine().resources());
  totalEnemiesToKill = 0;
  for (const EnemyCollection& g : groups) totalEnemiesToKill += g.Count;
  // Set before the menu is called, so an Init reached again from that call would be refused.
  phase_ = Phase::kWaitingForOpening;

  mainPage->OnStartBattlesGamePressed();
  GameController* game = run->game.get();
  if (game && game->magicItemsParent) game->magicItemsParent->SetActive(false);
  if (game) game->ShowMessage(StartingMessage(groups), kStartingMessageSeconds);

  HxCamera* camera = FollowCamera();
  if (camera && camera->startingRotation) {
    camera_ = Ref<HxCamera>(camera);
    cameraToken_ = camera->onCameraRotationComplete.AddOnce([this] {
      // Cleared first because the one-time listener is spent; a set camera_ means the opening is
      // still awaited, and OnDestroy relies on that.
      camera_.Reset();
      OnOpeningComplete();
    });
  }
  StartArenaMusic();
  ShowCountdown();
  // Without an opening move still to come the level runs at once.
  if (!camera_) OnOpeningComplete();
  return true;
}

HxCamera* BattlesController::FollowCamera() const {
  GameObject* camera = engine().FindWithTag("MainCamera");
  return camera ? camera->GetComponent<HxCamera>() : nullptr;
}

void BattlesController::StartArenaMusic() {
  SoundManager* sounds = run ? run->sounds.get() : nullptr;
  if (!sounds) return;
  sounds->StopBackgroundMusic();
  AudioSource* music =
      sounds->GetAudioSource(engine().resources().Load<AudioClip>(kArenaMusicPath), Controller::GetMusicValue());
  if (!music) return;
  music->loop = true;
  music->Play();
  backgroundSource_ = Ref<AudioSource>(music);
  // The music settings reach it as they reach the rest of the music.
  sounds->extraBackgroundSources.push_back(backgroundSource_);
}

void BattlesController::ShowCountdown() {
  GameUI* hud = run && run->hud ? run->hud->gameUI.get() : nullptr;
  // Only the display needs the hud; without it the clock still counts down and can end the level.
  if (!hud || !hud->timeText) return;
  hud->timeText->set_text(CountdownText(maxTimerDuration));
  hud->timeText->gameObject().SetActive(true);
}

void BattlesController::OnOpeningComplete() {
  if (phase_ != Phase::kWaitingForOpening) return;
  phase_ = Phase::kRunning;
  // The first tick comes after one second, so 150 on the clock lasts 150 seconds, while the first
  // wave starts at once.
  InvokeRepeating("CountdownTick", 1.0f, 1.0f);
  StartWave();
}

// ---- Running -------------------------------------------------------------------------------------

void BattlesController::CountdownTick() {
  if (phase_ != Phase::kRunning) return;
  --maxTimerDuration;
  const bool timeUp = maxTimerDuration <= 0;
  if (timeUp) {
    maxTimerDuration = 0;
    StopClock();
  }
  ShowCountdown();
  // The mode is told last, with 00:00 displayed and both timers cancelled. phase_ is still
  // kRunning here, so GameOver can still record the loss.
  if (timeUp && run && run->mode) run->mode->OnTimeOut();
}

void BattlesController::StartWave() {
  // The call scheduled by the last wave ends here, which stops the chain.
  if (phase_ != Phase::kRunning || currentWaveIndex >= static_cast<int>(currentWaveGroup.waves.size())) return;
  if (GameController* game = run ? run->game.get() : nullptr) game->ShowMessage("敌人来袭", kIncomingMessageSeconds);
  PlayOneShot(enemiesInComingClip);

  // Shuffled by sorting on a fresh random number per direction.
  const std::array<Vector3, kDropDirectionCount> base = DropDirections();
  std::array<std::pair<uint32_t, int>, kDropDirectionCount> keys;
  for (int i = 0; i < kDropDirectionCount; ++i) keys[static_cast<size_t>(i)] = {Random::Global().NextU32(), i};
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::array<Vector3, kDropDirectionCount> directions;
  for (int i = 0; i < kDropDirectionCount; ++i) {
    directions[static_cast<size_t>(i)] = base[static_cast<size_t>(keys[static_cast<size_t>(i)].second)];
  }

  int slot = 0;
  for (const EnemyData& data : currentWaveGroup.waves[static_cast<size_t>(currentWaveIndex)].enemyDatas) {
    if (!engine().resources().FindTemplate(data.enemyTemplate)) continue;  // not counted either
    for (int j = 0; j < data.maxCount; ++j) {
      // The upper bound of Range is exclusive, hence the + 1; the result runs from 15 to 24.
      const int distance = Random::Range(kDistanceMin, kDistanceMax + 1) + kDistanceAdd;
      DropEnemy(data.enemyTemplate, DropPoint(directions, slot + j, distance));
    }
    // Slots run on across the entries of a wave: counts of 4 and 3 take slots 0 to 3 and 4 to 6,
    // and slot 6 opens the second round. A negative count must not move them back.
    slot += std::max(data.maxCount, 0);
  }
  // Scheduled even if the drops above have just settled the level; the phase check at the top then
  // makes that call do nothing.
  Invoke("StartWave", waveTime);
  ++currentWaveIndex;
}

void BattlesController::DropEnemy(const std::string& templatePath, Vector3 localPoint) {
  HxPlayer* player = run ? run->player.get() : nullptr;
  // The point turns with the creature, so the drop lies behind it whichever way it faces; without
  // a creature the controller's own transform serves.
  Vector3 at = player ? player->transform().TransformPoint(localPoint) : transform().TransformPoint(localPoint);
  // Replaces the transformed height, so the drop height does not depend on the creature's own.
  at.y = kDropHeight;
  GameObject* go = InstantiateInRun(run, templatePath, at, Quaternion::identity());
  Enemy* enemy = go ? go->GetComponent<Enemy>() : nullptr;
  if (!enemy) {
    // Counted in the level's total, but nothing to fight: it is settled at once.
    if (go) Destroy(go);
    // Without this the total could never be reached and the level could not be won.
    Settle(nullptr, false);
    return;
  }
  enemy->isColliderTriggerEnemy = true;
  enemy->canColliderTriggerEnemyBeAttacked = true;
  Follow(*enemy);
}

void BattlesController::Follow(Enemy& enemy) {
  WaveEnemy w;
  w.enemy = Ref<Enemy>(&enemy);
  w.death = enemy.onDeath.Add([this](Enemy* e) { Settle(e, true); });
  // Gone without a death: dropped where it cannot stand, or it met the world's edge.
  w.removed = enemy.onRemove.Add([this, self = Ref<Enemy>(&enemy)](bool) {
    // This event passes no enemy, so the handler keeps its own Ref; a removal of an enemy that is
    // not dead is not counted here.
    if (self && self->IsDead()) Settle(self.get(), false);
  });
  w.gone = enemy.onRemoveFromScene.Add([this](Enemy* e) { Settle(e, false); });
  waveEnemies_.push_back(std::move(w));
}

// Removing all three listeners with the entry is what makes the first report the only one that
// counts for an enemy.
void BattlesController::Unfollow(Enemy* enemy) {
  auto it = std::find_if(waveEnemies_.begin(), waveEnemies_.end(),
                         [enemy](const WaveEnemy& w) { return w.enemy.get() == enemy; });
  if (it == waveEnemies_.end()) return;
  if (Enemy* e = it->enemy.get()) {
    e->onDeath.Remove(it->death);
    e->onRemove.Remove(it->removed);
    e->onRemoveFromScene.Remove(it->gone);
  }
  waveEnemies_.erase(it);
}

void BattlesController::UnfollowAll() {
  while (!waveEnemies_.empty()) {
    WaveEnemy& w = waveEnemies_.back();
    if (Enemy* e = w.enemy.get()) {
      e->onDeath.Remove(w.death);
      e->onRemove.Remove(w.removed);
      e->onRemoveFromScene.Remove(w.gone);
    }
    waveEnemies_.pop_back();
  }
}

// A wave enemy is provoked once it has set itself up (its Start places it and leaves it idle):
// provoked earlier, its own start would reset it and it would not attack.
void BattlesController::ProvokeStartedEnemies() {
  HxPlayer* player = run ? run->player.get() : nullptr;
  if (!player) return;
  for (WaveEnemy& w : waveEnemies_) {
    Enemy* e = w.enemy.get();
    // The flag makes this happen once per enemy: one that falls back to idle later is not provoked
    // again.
    if (w.provoked || !e || e->State() != Constants::kEnemyIdle) continue;
    w.provoked = true;
    e->Provoked(player, true);
  }
}

void BattlesController::Update() {
  if (phase_ == Phase::kRunning) ProvokeStartedEnemies();
}

void BattlesController::Settle(Enemy* enemy, bool killed) {
  // Reports arriving after the win or the loss are dropped here, so the counters keep their final
  // values.
  if (phase_ != Phase::kRunning) return;
  if (enemy) {
    auto it = std::find_if(waveEnemies_.begin(), waveEnemies_.end(),
                           [enemy](const WaveEnemy& w) { return w.enemy.get() == enemy; });
    if (it == waveEnemies_.end()) return;  // settled already
    Unfollow(enemy);
  }
  killed ? ++enemyKillCount : ++enemiesGone;
  // With a total of 10, 7 killed and 3 gone win the level just as 10 killed do.
  if (enemyKillCount + enemiesGone >= totalEnemiesToKill) Win();
}

// ---- Endings -------------------------------------------------------------------------------------

void BattlesController::Win() {
  // Set before anything else, so a Settle or GameOver reached from the calls below has no effect.
  phase_ = Phase::kWon;
  StopClock();
  UnfollowAll();
  Controller::UpdateCurrency(awardValue);
  if (GameController* game = run ? run->game.get() : nullptr) {
    game->UpdateData(awardValue, Constants::kEnemyNone, Constants::kExtraNone);
  }
  if (BattlesRunMode* mode = run ? OfferedBattles(*run) : nullptr) mode->Won();
  PlayOneShot(youWonClip);
  BattleButton::SetStars(lastLevelNumber, kWonStars);
}

void BattlesController::GameOver() {
  // Keeps a win from turning into a loss, and ignores calls made before a battle has begun.
  if (phase_ == Phase::kIdle || IsOver()) return;
  phase_ = Phase::kLost;
  StopClock();
  UnfollowAll();
}

// Cancels the pending wave along with the tick, so no new enemies arrive once the time is up or
// the level has ended.
void BattlesController::StopClock() {
  CancelInvoke("CountdownTick");
  CancelInvoke("StartWave");
}

void BattlesController::PlayOutOfTimeSound() { PlayOneShot(outOfTimeClip); }

void BattlesController::PlayLostSound() { PlayOneShot(youLostClip); }

void BattlesController::PlayOneShot(const Clip& clip) {
  if (SoundManager* sounds = run ? run->sounds.get() : nullptr) sounds->PlayTempSource(clip);
}

void BattlesController::OnDestroy() {
  // Needed only while the opening is still awaited; the handler captures this controller and must
  // not fire after it is gone.
  if (camera_) camera_->onCameraRotationComplete.Remove(cameraToken_);
  camera_.Reset();
  UnfollowAll();
  CancelInvoke();
}

}  // namespace wk
