#pragma once
// EnemyGenerator: keeps the offline open world populated. Init builds a fixed pool of enemy
// instances from the template list; from then on a placement pass ("PlaceRegularEnemies") runs
// 7.5 s later and every 15 s after, placing a few pooled enemies behind, left and right of the
// creature at a randomised distance, dropped onto the ground by the enemy's own placement. The
// enemies in play are capped by the pool; they leave the count when they are removed, and each
// pass first takes the pooled enemies that have left play back into the pool (Free again), so
// the world stays populated for as long as the game runs.
//
//   auto* gen = go->AddComponent<EnemyGenerator>();
//   gen->enemyPool = Ref<GameObject>(poolObject);
//   gen->enemiesData = {{"NormalEnemies/Enemy_1", 4}, {"NormalEnemies/Enemy_2", 3}};
//   gen->placementDifference = 20;
//   gen->enemyPlacementLayer = LayerMask::GetMask("Terrain", "Water");
//   run->enemies = Ref<EnemyGenerator>(gen);
//   gen->Init();  // at the start of an offline game (GameController::CallEnemyGenerator)
//
// It follows the local player's placement events (water or land, cave, enemy areas) once the
// game flow controller has placed a player.
#include <string>
#include <vector>

#include "common/constants.h"
#include "common/run_services.h"
#include "enemies/wave_data.h"  // EnemyData: a template path and a count, shared with battles
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/game_object.h"

namespace wk {

class Enemy;
class HxPlayer;
class PlayerSensingVolume;

class EnemyGenerator : public RunBehaviour {
 public:
  static constexpr float kPlacementInterval = 15.0f;
  static constexpr float kDropHeight = 200.0f;
  static constexpr float kDistanceScale = 2.5f;
  static constexpr int kDistanceMin = 5, kDistanceMax = 19;  // inclusive
  static constexpr int kSideOffsetMin = 35, kSideOffsetMax = 69;
  static constexpr int kMaxSlots = 5;
  static constexpr int kDraws = 4;

  // ---- Set by the scene ------------------------------------------------------------------------
  Ref<GameObject> enemyPool;  // container of the pooled instances
  std::vector<EnemyData> enemiesData;
  float placementDifference = 0.0f;
  int enemyPlacementLayer = 0;             // mask of every enemy's ground-placement ray
  Ref<PlayerSensingVolume> sensingVolume;  // follows the local player (optional)
  // A battle's waves: each placement slot takes the next enemy of the list instead of a drawn one
  // (the battles mode sets it when its run begins).
  bool placesListInOrder = false;

  // ---- State -----------------------------------------------------------------------------------
  int maxEnemies = 0;                 // Σ maxCount, recomputed before every pass
  int totalEnemies = 0;               // counted enemies placed and not yet removed (plus empty slots)
  std::vector<Ref<Enemy>> enemyList;  // the pool in creation order, then hand-placed enemies
  bool canPlaceEnemies = false;
  bool isInCave = false;
  bool isInWater = false;

  void Init();
  void AddEnemy(Enemy* enemy);
  // An enemy left the scene: it leaves the count once (if it was counted); a special one
  // (any extra role) also leaves the list and loses its enemy component.
  void ReduceEnemies(Enemy* enemy);
  std::vector<Enemy*> GetProvokedEnemies() const;
  void SetEnemyPlacementForWater();
  void SetEnemyPlacementForLand();
  void StopGeneration();
  void SetCanPlaceEnemies(bool can) { canPlaceEnemies = can; }
  void SetIsInCave(bool inCave) { isInCave = inCave; }

  // Pooled enemies out of the count that have left play go back to the pool: those that left the
  // scene (eaten, removed) and bodies out of sight that the creature is not eating or carrying.
  // Run at the start of every placement pass.
  void ReturnLeftEnemiesToPool();
  // A placement pass. maxEnemiesToPlace −1: 3 to 5 when six or more are free, else 1.
  void PlaceEnemies(bool areInitialOnes, int maxEnemiesToPlace);
  void PlaceRegularEnemies() { PlaceEnemies(false, -1); }
  // One enemy at slot direction `dir` (the creature's frame) with a world offset; draws one when
  // `enemy` is none. False when nothing could be drawn or there is no creature to place around.
  bool PlaceEnemy(Vector3 dir, bool areInitialOnes, Vector2 offset, Enemy* enemy);
  // The first Free, not hand-placed enemy of a drawn type (see the type draw), or none.
  Enemy* DrawEnemy() const;

  // How many pooled instances each entry of enemiesData yielded, and their kind.
  const std::vector<Constants::EnemyType>& entryTypes() const { return entryTypes_; }

  const OperationTable& Operations() const override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void SetPlacementInterval(float seconds);
  void BuildPool();
  void DestroyUnusedPool();
  void ListenToPlayer(HxPlayer* player);
  void StopListeningToPlayer();
  Enemy* FindFree(Constants::EnemyType t) const;
  bool HasLeftPlay(const Enemy& e, const HxPlayer* player) const;
  std::vector<int> Counts() const;

  std::vector<Constants::EnemyType> entryTypes_;
  Ref<HxPlayer> listenedPlayer_;
  std::vector<EventToken> playerTokens_;
  EventToken initPlayerToken_ = 0;
  bool listensToInit_ = false;
};

}  // namespace wk
