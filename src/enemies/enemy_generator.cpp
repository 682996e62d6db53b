/*
 * Builds a pool of enemies once and then keeps reusing them around the player. Init fills the list
 * and arms a timer; each tick runs PlaceEnemies, which reclaims enemies that have left play, works
 * out how many are free and hands the slots to PlaceEnemy. PlaceEnemy raises totalEnemies and sets
 * the enemy's isCountedInPopulation, and ReduceEnemies undoes both, so the flag and the total must
 * change together. An enemy returns to the pool only once that flag is clear. Events from the
 * followed player restart the timer or switch placement on and off.
 */
#include "enemies/enemy_generator.h"

#include <algorithm>

#include "enemies/enemy.h"
#include "enemies/player_sensing_volume.h"
#include "enemies/population_rules.h"
#include "gameflow/game_controller.h"
#include "persistence/controller.h"
#include "platform/math/random.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"

namespace wk {

using S = Constants::EnemyState;

const OperationTable& EnemyGenerator::Operations() const {
  // The timer finds the method by this name, so it has to match the string used in
  // SetPlacementInterval.
  static const OperationTable table = OperationTable::Of<EnemyGenerator>({
      {"PlaceRegularEnemies", &EnemyGenerator::PlaceRegularEnemies},
  });
  return table;
}

void EnemyGenerator::Start() {
  GameController* gc = run ? run->game.get() : nullptr;
  if (!gc) return;
  Ref<EnemyGenerator> self(this);
  initPlayerToken_ = gc->onInitPlayer.Add([self](bool isOnline) {
    if (self && self->run && !isOnline) self->ListenToPlayer(self->run->player.get());
  });
  listensToInit_ = true;
  // Covers a player who was placed before this Start, when the event has already passed.
  // ListenToPlayer ignores a player it already follows, so both routes may fire.
  if (run->player && !run->IsOnline()) ListenToPlayer(run->player.get());
}

void EnemyGenerator::OnDestroy() {
  StopListeningToPlayer();
  // The flag shows that a token was really obtained; Start returns without one when there is no
  // game.
  if (GameController* gc = run ? run->game.get() : nullptr; gc && listensToInit_)
    gc->onInitPlayer.Remove(initPlayerToken_);
  listensToInit_ = false;
}

// ---- Set-up ---------------------------------------------------------------------------------------

void EnemyGenerator::Init() {
  canPlaceEnemies = true;
  // The topmost transform has no parent, so the pool moves to the top level of the scene and no
  // longer follows the generator.
  if (enemyPool) enemyPool->transform().SetParent(transform().root()->parent());
  maxEnemies = 0;
  // Negative counts add nothing: 4, -1 and 3 give 7.
  for (const EnemyData& d : enemiesData) maxEnemies += std::max(0, d.maxCount);
  totalEnemies = 0;
  // Has to run before the list is cleared, because it finds the old instances through it. Enemies
  // that are not Free are left in the scene and merely drop off the list.
  DestroyUnusedPool();
  enemyList.clear();
  BuildPool();
  isInWater = false;
  SetPlacementInterval(kPlacementInterval);
  if (run && run->player) ListenToPlayer(run->player.get());
}

void EnemyGenerator::DestroyUnusedPool() {
  // A second Init builds a new pool; the old instances that were never placed go with it.
  for (const Ref<Enemy>& e : enemyList) {
    if (e && e->IsFree() && !e->isColliderTriggerEnemy) Destroy(&e->gameObject());
  }
}

void EnemyGenerator::BuildPool() {
  // Runs parallel to enemiesData by index. An entry that yields no instance stays kEnemyNone,
  // which the type draw is given as well.
  entryTypes_.assign(enemiesData.size(), Constants::kEnemyNone);
  Transform* parent = enemyPool ? &enemyPool->transform() : nullptr;
  for (size_t i = 0; i < enemiesData.size(); ++i) {
    const EnemyData& d = enemiesData[i];
    for (int n = 0; n < d.maxCount; ++n) {
      GameObject* go = InstantiateInRun(run, d.enemyTemplate, Vector3::zero(), Quaternion::identity(), parent);
      Enemy* e = go ? go->GetComponent<Enemy>() : nullptr;
      // An instance without an Enemy is thrown away, so the pool can end up smaller than
      // maxEnemies.
      if (!e) {
        if (go) Destroy(go);
        continue;
      }
      entryTypes_[i] = e->Type();
      e->Reset();
      e->EnableComponents(false, false);
      go->SetActive(false);
      enemyList.push_back(Ref<Enemy>(e));
      if (parent) go->transform().SetParent(parent);
    }
  }
}

void EnemyGenerator::SetPlacementInterval(float seconds) {
  // Without the cancel every call would add another timer. Moving between water and land comes
  // through here too, so it starts the wait afresh.
  CancelInvoke("PlaceRegularEnemies");
  InvokeRepeating("PlaceRegularEnemies", seconds * 0.5f, seconds);
}

void EnemyGenerator::SetEnemyPlacementForWater() {
  isInWater = true;
  SetPlacementInterval(kPlacementInterval);
}

void EnemyGenerator::SetEnemyPlacementForLand() {
  isInWater = false;
  SetPlacementInterval(kPlacementInterval);
}

void EnemyGenerator::StopGeneration() { CancelInvoke(); }

void EnemyGenerator::ListenToPlayer(HxPlayer* player) {
  if (!player || listenedPlayer_.get() == player) return;
  StopListeningToPlayer();
  listenedPlayer_ = Ref<HxPlayer>(player);
  if (sensingVolume) sensingVolume->Follow(player);
  Ref<EnemyGenerator> self(this);
  // StopListeningToPlayer removes these by position, so the order water, cave, area must be the
  // same in both places.
  playerTokens_ = {
      player->onEnemyPlacementOnWater.Add([self](bool onWater) {
        if (!self || !self->canPlaceEnemies) return;  // not started: no timer to re-arm
        if (onWater) {
          self->SetEnemyPlacementForWater();
        } else {
          self->SetEnemyPlacementForLand();
        }
      }),
      player->onCaveChanged.Add([self](bool inCave) {
        if (self) self->SetIsInCave(inCave);
      }),
      player->onEnemyAreaChanged.Add([self](bool allowed) {
        if (self) self->SetCanPlaceEnemies(allowed);
      }),
  };
}

void EnemyGenerator::StopListeningToPlayer() {
  if (HxPlayer* p = listenedPlayer_.get(); p && playerTokens_.size() == 3) {
    p->onEnemyPlacementOnWater.Remove(playerTokens_[0]);
    p->onCaveChanged.Remove(playerTokens_[1]);
    p->onEnemyAreaChanged.Remove(playerTokens_[2]);
  }
  playerTokens_.clear();
  listenedPlayer_.Reset();
}

// ---- The list and the count -------------------------------------------------------------------------

void EnemyGenerator::AddEnemy(Enemy* enemy) {
  // Adding an enemy twice has no effect; a duplicate entry would survive the single erase in
  // ReduceEnemies.
  if (!enemy) return;
  for (const Ref<Enemy>& e : enemyList) {
    if (e.get() == enemy) return;
  }
  enemyList.push_back(Ref<Enemy>(enemy));
}

void EnemyGenerator::ReduceEnemies(Enemy* enemy) {
  if (!enemy) return;
  // Invisibility, the boundary, eating and forced removal can each report the same enemy:
  // it leaves the count once, and only if it was in it.
  if (enemy->isCountedInPopulation) {
    enemy->isCountedInPopulation = false;
    // Init sets the total to zero while enemies placed earlier may still carry their flag; the
    // clamp keeps their removal from making it negative.
    totalEnemies = std::max(0, totalEnemies - 1);
  }
  // Ordinary enemies stay in the list so that a later pass can return them to the pool.
  if (enemy->tuning.extra == Constants::kExtraNone) return;
  auto it = std::find_if(enemyList.begin(), enemyList.end(), [enemy](const Ref<Enemy>& e) { return e.get() == enemy; });
  if (it == enemyList.end()) return;
  enemyList.erase(it);
  Destroy(enemy);
}

std::vector<Enemy*> EnemyGenerator::GetProvokedEnemies() const {
  std::vector<Enemy*> out;
  for (const Ref<Enemy>& ref : enemyList) {
    Enemy* e = ref.get();
    if (!e || e->IsDestroying()) continue;
    if (e->State() == S::kEnemyRunning || e->State() == S::kEnemyChangingDirection ||
        e->State() == S::kEnemyAttacking) {
      out.push_back(e);
    }
  }
  return out;
}

// ---- Placement ------------------------------------------------------------------------------------

std::vector<int> EnemyGenerator::Counts() const {
  std::vector<int> counts;
  counts.reserve(enemiesData.size());
  for (const EnemyData& d : enemiesData) counts.push_back(std::max(0, d.maxCount));
  return counts;
}

// An enemy still in the count is refused, so ReduceEnemies has to come first. After that, an eaten
// or inactive one qualifies at once, while a body must also be out of sight.
bool EnemyGenerator::HasLeftPlay(const Enemy& e, const HxPlayer* player) const {
  if (e.IsFree() || e.isCountedInPopulation || e.isColliderTriggerEnemy || e.tuning.extra != Constants::kExtraNone) return false;
  if (e.IsDestroying()) return false;
  if (e.State() == S::kEnemyEaten || !e.gameObject().activeSelf()) return true;
  if (!e.IsDead() || e.IsVisible()) return false;
  // A body the creature is eating or carrying stays its meal.
  return !player || player->eatingEnemy.get() != &e;
}

void EnemyGenerator::ReturnLeftEnemiesToPool() {
  const HxPlayer* player = run ? run->player.get() : nullptr;
  Transform* pool = enemyPool ? &enemyPool->transform() : nullptr;
  for (const Ref<Enemy>& ref : enemyList) {
    Enemy* e = ref.get();
    if (!e || !HasLeftPlay(*e, player)) continue;
    e->ReturnToPool();
    if (pool) e->transform().SetParent(pool);
  }
}

void EnemyGenerator::PlaceEnemies(bool areInitialOnes, int maxEnemiesToPlace) {
  // Done before the check below, so enemies are reclaimed even while placement is switched off.
  ReturnLeftEnemiesToPool();
  if (!canPlaceEnemies) return;
  maxEnemies = 0;
  for (int c : Counts()) maxEnemies += c;
  // With a maximum of 7 and a total of 3, 4 are free. Empty slots raise the total as well, so they
  // use up room here.
  const int free = maxEnemies - totalEnemies;
  if (free <= 0) return;
  Random& rng = Random::Global();
  const int count = std::min(population::PlacementCount(free, maxEnemiesToPlace, rng), kMaxSlots);
  const bool battles = placesListInOrder;
  for (int i = 1; i <= count; ++i) {
    const population::Slot slot = population::PlacementSlot(i, rng);
    Enemy* given = nullptr;
    // Slots count from 1 and the list from 0. Past the end of the list nothing is given, and
    // PlaceEnemy draws one instead.
    if (battles && static_cast<size_t>(i - 1) < enemyList.size()) given = enemyList[static_cast<size_t>(i - 1)].get();
    // An empty slot still counts: the count is lowered only by removals.
    if (!PlaceEnemy(slot.direction, areInitialOnes, slot.offset, given)) ++totalEnemies;
  }
}

bool EnemyGenerator::PlaceEnemy(Vector3 dir, bool areInitialOnes, Vector2 offset, Enemy* enemy) {
  if (!enemy) enemy = DrawEnemy();
  if (!enemy) return false;
  HxPlayer* player = run ? run->player.get() : nullptr;
  if (!player) return false;
  const float distance = population::PlacementDistance(placementDifference, areInitialOnes, Random::Global());
  // The direction is in the player's frame but the offset is in world axes, its y going to z. For
  // an unrotated, unscaled player at (10, 3, 20), direction (0, 0, -1), distance 40 and offset (5,
  // 0), the enemy starts at (15, 200, -20).
  const Vector3 p = player->transform().TransformPoint(dir * distance);
  enemy->transform().SetPosition({p.x + offset.x, kDropHeight, p.z + offset.y});
  // Counted before Init: a failed ground placement removes it again at once.
  ++totalEnemies;
  enemy->isCountedInPopulation = true;
  enemy->gameObject().SetActive(true);
  enemy->Init();
  return true;
}

Enemy* EnemyGenerator::FindFree(Constants::EnemyType t) const {
  for (const Ref<Enemy>& ref : enemyList) {
    Enemy* e = ref.get();
    // Hand-placed enemies share the list but are never drawn from it.
    if (e && e->IsFree() && e->Type() == t && !e->isColliderTriggerEnemy) return e;
  }
  return nullptr;
}

// Draws a type first, then looks for a free enemy of it, and draws again when there is none. Only
// a find within the first three draws is returned; the fourth ends the search with nothing.
Enemy* EnemyGenerator::DrawEnemy() const {
  Random& rng = Random::Global();
  const std::vector<int> counts = Counts();
  Constants::EnemyType t = population::DrawType(counts, entryTypes_, Constants::kEnemyNone, rng);
  for (int search = 1; search <= kDraws; ++search) {
    Enemy* found = FindFree(t);
    if (found) return search < kDraws ? found : nullptr;
    t = population::DrawType(counts, entryTypes_, t, rng);
    if (t == Constants::kEnemyNone) return nullptr;
  }
  return nullptr;
}

}  // namespace wk
