#pragma once
// Enemy: every creature the player can fight or hunt. A physics body with an animated `model`
// child, a floating health bar and a minimap marker. It idles (standing or wandering), is
// provoked when the player comes near, then chases and bites (an attacker) or flees (prey), and
// finally dies: the body becomes edible, a reward is paid, and it leaves when eaten, when it
// drops out of view, or when it strays too far.
//
// The core senses and steers; it never changes its own state in answer to the player directly.
// It raises events, and the action layer (EnemyActions) makes the state changes. Offline the
// EnemyOfflineController connects the two one to one; online the networked wrapper does.
//
// Sources by concern: enemy.cpp (set-up, pooling Reset, placement Init, properties),
// enemy_sensing.cpp (triggers and contacts), enemy_movement.cpp (steering, slopes, model
// height), enemy_death.cpp (death, removal, visibility freeze), enemy_sounds.cpp.
#include <functional>
#include <memory>
#include <string>

#include "common/constants.h"
#include "common/run_services.h"
#include "enemies/enemy_tuning.h"
#include "platform/audio/audio_clip.h"
#include "platform/events/event.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/render/mini_map_marker.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

class Animator;
class AudioSource;
class BoxCollider;
class Collider;
class FloatingBar;
class HxPlayer;
class MeshRenderer;
class MiniMapMarker;
class RagdollSwitcher;
class Rigidbody;
class SoundManager;

class Enemy : public RunBehaviour {
 public:
  using Clip = std::shared_ptr<const AudioClip>;

  static constexpr float kPlacementRayLift = 30.0f;  // the ground ray starts this far above
  static constexpr float kGroundAlignRate = 10.0f;   // × frame or step time
  static constexpr float kSteerRate = 2.0f;          // × step time, towards the heading
  static constexpr float kForcedTurnRate = 10.0f;    // × step time
  static constexpr float kForcedTurnDone = 0.1f;     // forward within this of the forced heading
  static constexpr float kBrakeRate = 10.0f;         // × step time
  static constexpr float kModelEaseRate = 2.0f;      // × frame time
  static constexpr float kStrayDistance = 300.0f;    // from the target: removed
  static constexpr float kAttackerRemovalCheck = 2.0f;
  static constexpr float kPreyRemovalCheck = 5.0f;
  static constexpr float kVolumeListenDelay = 0.2f;
  static constexpr float kDrownRemovalDelay = 2.0f;
  static constexpr float kHideRendererDelay = 0.25f;  // after a death effect starts
  static constexpr float kBloodShownFor = 1.0f;
  static constexpr float kWaterOnlyDeathLift = 100.0f;  // impulse on a carcass that floats up
  static constexpr float kMarkerSize = 10.0f;
  static constexpr float kFleeSideStep = 0.4f;
  static constexpr float kFleeHeightThreshold = 0.02f;
  static constexpr float kInFrontYawRate = 1000.0f;   // degrees × frame time
  static constexpr float kFallbackBitePeriod = 1.0f;  // when the model has no animation length
  static constexpr int kYellowPercent = 30;
  static constexpr int kRedPercent = 10;

  // ---- Settings (set per template) -------------------------------------------------------------
  EnemyTuning tuning;
  Ref<GameObject> model;        // the animated child; falls back to this object
  Ref<GameObject> lineCastEnd;  // a point in front of the enemy
  Ref<FloatingBar> energyBar;
  Ref<GameObject> bloodEffect;
  Ref<GameObject> dieEffect;
  int linecastTargetLayer = 0;          // mask of the in-front test
  bool isColliderTriggerEnemy = false;  // placed by hand rather than by the population
  bool canColliderTriggerEnemyBeAttacked = false;
  bool isDeadAtStart = false;
  bool canChangeModelPosOnDeath = false;
  bool canChangeModelPosOnAttack = false;
  bool isAmbushEnemy = false;
  int smallColliderMultiplier = 1;
  int instructionNumber = 0;
  float normalModelYPos = 0.0f;
  float flyingModelYPos = 1.0f;
  float deathModelYPos = 0.0f;
  float attackModelYPos = 0.0f;
  std::string deadEnemyLayerName = "EnemyDead";
  std::string originalEnemyLayerName = "Enemy";
  // The minimap marker's look (its graphic) and picture.
  MarkerShape graphicPrefab = MarkerShape::kCircle;
  Color graphicColor = Color::red();
  std::shared_ptr<Texture> icon;
  Clip attackClip;  // the bite
  Clip deathClip;
  Clip attackBeginClip;  // the roar of the first provocation
  Ref<RagdollSwitcher> ragdollSwitcher;
  float ragdollEnableDelayMultiplier = 1.0f;
  bool enableRagdoll = false;
  bool isControllable = true;  // this client runs the movement (online: only the owner)
  float placementYPosAdd = 0.0f;

  // ---- Run-time state --------------------------------------------------------------------------
  int health = 0;
  bool isSafe = true;       // not inside the player's sensing volume
  bool shouldStop = false;  // braking: a family member engaged it
  bool isOnWater = false;
  bool hasShownBossNotification = false;
  bool isEaten = false;
  bool isBeginAttackSoundPlayed = false;
  Ref<HxPlayer> target;  // the current target, or none
  Vector3 targetDir;
  Vector3 targetForcedDir{-1.0f, -1.0f, -1.0f};
  float targetModelYPos = 0.0f;
  // Set by the population while this enemy is part of its count (cleared when it leaves it).
  bool isCountedInPopulation = false;

  // ---- Events (listeners add and remove themselves) --------------------------------------------
  Event<HxPlayer*, bool> onProvoked;  // player, isForced
  Event<> onAttack;
  Event<> onEndAttack;
  Event<> onBecomeSafe;
  Event<bool> onRemove;  // isEaten
  Event<> onRemovedForced;
  Event<Enemy*> onRemoveFromScene;
  Event<Enemy*> onDeath;
  // The single damage hook (damage, player id) → killed or already dead.
  std::function<bool(int, int)> onApplyDamage;

  // ---- Lifecycle (enemy.cpp) ------------------------------------------------------------------
  // Once per pooled instance before first use (and again when it returns to the pool), and at the
  // start of a hand-placed enemy.
  void Reset();
  // Every placement: components, stats, health bar, ground placement, timers, freeze.
  void Init();
  // A population enemy that has left play (eaten, removed, or a body out of sight) becomes Free
  // again, as the pool made it, for a later placement: its body, food, effects and ragdoll as
  // before its first placement, frozen and inactive.
  void ReturnToPool();

  // ---- Interface -------------------------------------------------------------------------------
  void Provoked(HxPlayer* player, bool isForced);
  bool CanProvoke() const;
  bool IsIdle() const { return state_ == Constants::kEnemyIdle; }
  bool IsFree() const { return state_ == Constants::kEnemyFree; }
  bool IsProvoked() const;
  bool IsDead() const { return state_ == Constants::kEnemyDead || state_ == Constants::kEnemyEaten; }
  Constants::EnemyState State() const { return state_; }
  // The one way the state changes; the action layer calls it for the changes it makes.
  void SetState(Constants::EnemyState s) { state_ = s; }
  Constants::EnemyType Type() const { return tuning.type; }
  int MaxHealth() const { return maxHealth_; }
  int DamageValue() const { return damageValue_; }
  bool IsSafe() const { return isSafe; }
  void SetIsSafe(bool safe) { isSafe = safe; }
  bool IsVisible() const;
  bool IsHealthZero() const { return health < 1; }
  // The damage hook's answer (true: killed or already dead); false without a hook.
  bool ApplyDamage(int playerDamage, int playerId);
  // Raises onRemove; true when the enemy is still Dead afterwards.
  bool Remove(bool isEaten);
  void Die(bool shouldPlaySound);
  void Stop();
  void RunAway();
  void EnableComponents(bool enable, bool isExternal);
  void StopIdleMovement(bool canResume);
  void ContinueIdleMovement();
  float PlayAttackAnim();
  float GetAttackAnimLength() const;
  void PlayIdleAnimation();
  void RepeatIdleAnimation() { PlayIdleAnimation(); }
  // Controller.UpdateCurrency, then GameController.UpdateData with this enemy's kind and role.
  void UpdateStats();
  void CheckForEatQuestCompletion() {}  // Seam: the quests count eaten bodies here.
  void HideMiniMapItem();
  // A line from the collider centre to lineCastEnd: something in the way turns the enemy.
  void CheckInFront();
  void StopBlood();

  // ---- Used by the action layer ---------------------------------------------------------------
  void SetAnimTrigger(const char* trigger);
  bool AnimatorHas(const char* trigger) const;
  bool IsInAnimState(const char* name) const;
  float CurrentAnimLength() const;
  // Model heights: the flying height (half while attacking in the air) and the grounded one.
  void SetFlyingModelPos(bool isAttacking);
  void SetGroundedModelPos(bool isDying, bool isAttacking);
  void StartIdleMovement();
  void PlayBiteSound();
  void PlayBeginAttackSound();
  // A flattened, normalised direction from this enemy to its target (zero without one).
  Vector3 DirectionToTarget() const;
  // The bite, repeated while attacking (scheduled by name).
  void DecreasePlayerHealth();

  // ---- Parts cached at Reset (null before) ------------------------------------------------------
  Animator* animator() const { return animator_.get(); }
  Rigidbody* body() const { return body_.get(); }
  BoxCollider* boxCollider() const { return box_.get(); }
  Collider* mainCollider() const { return collider_.get(); }
  MeshRenderer* firstRenderer() const { return renderer_.get(); }
  MiniMapMarker* marker() const { return marker_.get(); }
  AudioSource* attackSource() const { return attackSource_.get(); }
  AudioSource* deathSource() const { return deathSource_.get(); }
  // Whether the last ground placement found ground.
  bool wasPlaced() const { return placed_; }

  // Called by the visibility relay on the renderer's object.
  void OnRendererVisible();
  void OnRendererInvisible();

  const OperationTable& Operations() const override;

 protected:
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override { OnTriggerStay(other); }
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;

 private:
  // enemy.cpp
  void CacheParts();
  void EnsureActionComponents();
  void AddMiniMapMarker();
  void SetupHealthBar();
  void PlaceOnGround();
  bool AcceptsGround(const GameObject& hit) const;
  void SetLayerByName(const std::string& name);
  int PlacementMask() const;
  bool ReactsToVisibility() const;
  // enemy_movement.cpp
  void SteerForcedTurn(float dt);
  void SteerRunning(float dt);
  void UpdateFleeHeading();
  void AlignToSlope(float dt);
  void EaseModelHeight(float dt);
  void SetModelLocalY(float y);
  void TurnTowards(Vector3 heading, float t);
  // enemy_death.cpp
  void CheckForRemoval();
  void RemoveForcedAfterDelay();
  void StartDeathAnimation();
  void SwitchToRagdoll();
  void HideFirstRenderer();
  void StopLookingAt();
  // enemy_sounds.cpp
  void SetupSoundPlayers();
  AudioSource* NewSoundPlayer(const Clip& clip);
  void ListenToVolume();
  void StopListeningToVolume();
  void ApplyVolume(float volume);

  Ref<Animator> animator_;
  Ref<Rigidbody> body_;
  Ref<Collider> collider_;
  Ref<BoxCollider> box_;
  Ref<MeshRenderer> renderer_;
  Ref<MiniMapMarker> marker_;
  Ref<AudioSource> attackSource_;
  Ref<AudioSource> deathSource_;
  Ref<SoundManager> volumeSource_;
  EventToken volumeToken_ = 0;
  EventToken deathCompleteToken_ = 0;
  Ref<Component> deathRelay_;  // the model's event relay listened to for the end of death
  bool statsTaken_ = false;    // maxHealth_ and damageValue_ are taken from the tuning once
  Constants::EnemyState state_ = Constants::kEnemyFree;
  int maxHealth_ = 0;    // the tuning's, × the variant's health multiplier
  int damageValue_ = 0;  // the tuning's, × 1.5 at every placement
  float bodyMass_ = 0.0f;  // the root body's mass, to give it back after a ragdoll removed it
  bool placed_ = false;
};

}  // namespace wk
