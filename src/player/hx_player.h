#pragma once
// HxPlayer: the player's creature. It owns the movement state, moves the root from the joystick
// vector, keeps the visual model at the right height, turns to slopes and to an engaging enemy,
// reacts to what it touches, plays its own sounds, and raises an event for everything another
// component performs (the actions layer turns them into animations and physics).
//
// The creature is a root (rigid body, capsule collider, this component, PlayerActions and the
// controller) with a `model` child carrying the Animator and PlayerModel. Gravity and contacts act
// on the root; the model only moves up and down inside it.
//
// Sources by concern: hx_player.cpp (start, set-up, damage, raised actions),
// hx_player_movement.cpp (state rules, Move, per-frame steering), hx_player_contacts.cpp
// (contacts and triggers), hx_player_sounds.cpp (clips and sources), hx_player_model_height.cpp.
#include <memory>
#include <vector>

#include "common/constants.h"
#include "common/run_services.h"
#include "platform/events/event.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "player/player_tuning.h"
#include "player/running_sound_type.h"

namespace wk {

class Animator;
class AudioClip;
class AudioSource;
class Collider;
class Enemy;
class Material;
class MeshRenderer;
class Mushroom;
class PlayerModel;
class RagdollSwitcher;
class Rigidbody;
class SoundManager;
class UIController;
class Water;

class HxPlayer : public RunBehaviour {
 public:
  static constexpr int kStartDamageCap = 200;        // bite damage at start never exceeds this
  static constexpr float kScalePerLevel = 0.0125f;
  static constexpr float kMaxScale = 1.25f;
  static constexpr float kTurnDegreesPerUnit = 2.0f;  // × turn value × frame time
  static constexpr float kLookAtRange = 20.0f;
  static constexpr int kSpecialEffectDamage = 10;
  static constexpr float kGlideLift = 300.0f;         // upward force while gliding after high flight
  static constexpr float kIdleReturnDelay = 0.001f;
  static constexpr float kHitReactionPad = 0.05f;
  static constexpr float kStartSoundDelay = 0.5f;
  static constexpr float kRandomSoundInterval = 30.0f;
  static constexpr float kVolumeListenDelay = 0.25f;
  static constexpr float kSpawnRayHeight = 10.0f;

  // ---- Settings (set on the scene object or by the template) ---------------------------------
  PlayerTuning tuning;
  bool changeSwimPosForCub = false;
  bool isCub = false;
  bool canLimitEnemyArea = false;
  bool isControllable = true;
  Ref<GameObject> model;
  int terrainLayer = 0;      // mask: ground rays
  int enemyLayer = 0;        // mask: family-call enemy search
  int onlineEnemyLayer = 0;  // mask: bite and spell hits
  // Model parts (objects whose transforms are the spawn, carry and drop points).
  Ref<GameObject> throwHandTransform;
  Ref<GameObject> faceTransform;
  Ref<GameObject> foodPickupLocation;
  Ref<GameObject> foodDropLocation;
  Ref<GameObject> effectHitTarget;
  Ref<GameObject> breathFireObj;  // the fire shown while breathing fire
  Ref<GameObject> homeTransform;
  int tatooMatIndex = 1;
  Ref<RagdollSwitcher> ragdollSwitcher;
  // The model's renderers; the first one shows the invincibility material.
  std::vector<Ref<MeshRenderer>> myRenderer;
  std::shared_ptr<Material> invincibilityMat;
  // Spell templates: thrown balls (MagicBall) and straight projectiles (ShootParticleEffect).
  Template fireballTemplate;
  Template iceBallTemplate;
  Template plasmaTemplate;
  Template poisonTemplate;
  // Spawn points to start from (given by the game flow controller).
  std::vector<Ref<GameObject>> spawnPoints;

  // ---- Events ----------------------------------------------------------------------------------
  Event<int> onDeath;  // killing player id, -1 offline
  Event<> onHighSpeedStart, onHighSpeedEnd;
  Event<> onJump, onAttack;
  Event<bool> onStartDrink;  // play the eating sound
  Event<> onEndDrink;
  Event<> onMagicInvincible, onMagicFireball, onMagicLightening, onMagicFrostBall;
  Event<> onMagicHealth, onMagicPoison, onMagicPlasma, onMagicSuper;
  Event<> onStartFeetBurn, onEndFeetBurn;
  Event<> onStartHighFly, onEndHighFly;
  Event<> onOnlineRespawn;
  // For the enemy population: placement on water (true) or land, the cave (true inside), and
  // the enemy areas (true: placement allowed).
  Event<bool> onEnemyPlacementOnWater;
  Event<bool> onCaveChanged;
  Event<bool> onEnemyAreaChanged;

  // ---- Run-time state --------------------------------------------------------------------------
  Constants::PlayerState state = Constants::kPlayerIdle;
  Vector2 movingVec;  // x turn rate, y forward speed
  Vector3 startingPos;
  Vector3 startingAngles;
  bool isCameraRotationComplete = false;
  bool isOnWater = false;
  bool isInAir = false;
  bool isHighFlying = false;
  bool isStoppedByRoof = false;
  bool isInvincible = false;
  bool isDoubleRun = false;
  bool isDrinking = false;
  bool isHowling = false;
  bool isPickingUpFood = false;
  bool isSecondAttack = false;
  float targetModelYPos = 0.0f;
  float myScale = 1.0f;
  float highFlyingYPos = 0.0f;
  float highFlyingRoofPosY = -1.0f;
  int damageValue = 0;
  Ref<Component> rotationTargetEnemy;  // the enemy the creature turns to face
  Ref<Water> water;                    // the water body in contact
  std::shared_ptr<Material> normalMat;  // the first renderer's material before invincibility

  // ---- Properties ------------------------------------------------------------------------------
  Constants::PlayerState State() const { return state; }
  bool IsCub() const { return isCub; }
  bool IsCameraRotationComplete() const { return isCameraRotationComplete; }
  int DamageValue() const { return damageValue; }
  bool CanTakeDamage() const { return state != Constants::kPlayerDead; }
  bool IsDead() const { return state == Constants::kPlayerDead; }

  // Parts cached at start (null before).
  Animator* animator() const { return animator_.get(); }
  Rigidbody* body() const { return body_.get(); }
  Collider* mainCollider() const { return collider_.get(); }
  PlayerModel* playerModel() const;
  // The bounds centre of the main collider and its vertical half extent (the root's position
  // and 0 without a collider).
  Vector3 ColliderCenter() const;
  float ColliderHalfHeight() const;
  // A ray from the collider centre down over twice its half height against terrainLayer hits
  // an object tagged "Terrain" or "Water".
  bool IsGrounded() const;

  // ---- Movement and states (hx_player_movement.cpp) --------------------------------------------
  void Move(Vector2 v);
  void Walk();
  void Run(bool isForced);
  void BecomeIdle(bool isForcing);
  // False when refused (see the state rules).
  bool SetState(Constants::PlayerState s, bool isForcing);
  void GoToIdle(float delay, bool isForcing);
  void GoToIdleForced(float delay);

  // ---- Actions raised for the controller (hx_player.cpp) ---------------------------------------
  void Jump();
  void Attack();
  void JumpComplete();
  void AttackComplete();
  // Listen once to the model's jump- / attack-complete events (the actions layer asks).
  void ListenForJumpComplete();
  void ListenForAttackComplete();
  void StartDoubleRun();
  void EndDoubleRun();
  void StartHighFly() { onStartHighFly.Raise(); }
  void EndHighFly() { onEndHighFly.Raise(); }
  void StartDrink(bool playEatSound) { onStartDrink.Raise(playEatSound); }
  void EndDrink() { onEndDrink.Raise(); }
  void ApplyInvincibility() { onMagicInvincible.Raise(); }
  void ThrowFireball() { onMagicFireball.Raise(); }
  void ApplyThunderbolt() { onMagicLightening.Raise(); }
  void ThrowIceBall() { onMagicFrostBall.Raise(); }
  void ApplyHealth() { onMagicHealth.Raise(); }
  void ApplyPoison() { onMagicPoison.Raise(); }
  void ApplyPlasma() { onMagicPlasma.Raise(); }
  void ApplySuper() { onMagicSuper.Raise(); }
  void OnlineRespawn() { onOnlineRespawn.Raise(); }
  void Die(int killingId) { onDeath.Raise(killingId); }
  // Clears isInvincible and puts normalMat back on the first renderer (scheduled by name).
  void TurnOffInvincibility();
  // The first of myRenderer, else the first renderer of the model; null without one.
  MeshRenderer* FirstRenderer() const;
  void JumpAndPlay();
  void StopJumpAndPlay();
  void Howl(bool isCallingFamily);
  void StopHowl();
  void StopHowling(bool goToIdle);

  // ---- Damage (hx_player.cpp) -------------------------------------------------------------------
  // True only when this damage emptied the health bar.
  bool ApplyDamage(int damage, bool isMultiplayerAttack, bool showTakeDamage);
  void TakeDamage();
  void UpdateDamageValue();

  // ---- Camera, targets, set-up (hx_player.cpp) --------------------------------------------------
  void CameraRotationComplete() { isCameraRotationComplete = true; }
  bool MakeLookAt(Component* enemy);
  void StopLookAt(Component* enemy);
  void SetupInitialItems();
  void EnableRagdoll();

  // ---- Eating, carrying and the family call (hx_player_eating.cpp) ------------------------------
  // One edible thing is tracked at a time: a body (eatingEnemy) or a food object (eatingObject);
  // a special mushroom is tracked beside them.
  Ref<Enemy> eatingEnemy;
  Ref<Mushroom> eatingMushroom;
  Ref<GameObject> eatingObject;
  // Offers the body of `e` (false when something is tracked already).
  bool PrepareEatEnemy(Enemy* e);
  void OnRemoveEatingEnemyFromScene(Enemy* e);
  void PrepareToEat(Mushroom* m);
  // Finishes (isComplete) or abandons eating; a finished meal refills hunger.
  void EatComplete(bool isComplete, Enemy* e, Mushroom* m);
  void OnFoodEaten();
  // Locks (false) or frees (true) the tracked body for other players; online only.
  void SetEatingEnemyBeEaten(bool canBeEaten);
  void PickedUpFood();
  void DroppedFood();
  // Sends the family at the nearest visible living enemy within sphereRadius.
  Constants::HelpState CallFamilyMembers();
  // Hides the call button unless a provoked enemy of the population is within sphereRadius.
  void CheckForNearbyEnemies();
  // Bite damage: every living enemy of the colliders hit (each once) takes `damage`.
  static void DamageEnemies(const std::vector<Collider*>& hits, int damage);

  // ---- Model height (hx_player_model_height.cpp) -----------------------------------------------
  void SetGroundedPos(bool isForcedGround);
  void SetFlyingPos();
  void SetAttackingPos();
  void SetModelLocalY(float y);  // at once

  // ---- Sounds (hx_player_sounds.cpp) -------------------------------------------------------------
  void PlayRunningSound(RunningSoundType type);
  void PlayRunningSound() { PlayRunningSound(CurrentMedium()); }
  void StopRunningSound();
  RunningSoundType CurrentMedium() const;
  void HandleAdjustVolume(float volume);
  // The game flow controller starts these when the loading panel hides.
  void StartPlayingStartingSound();
  void PlayRandomSound();
  void PlayNextAttackSound();
  void PlayJumpSound();
  void PlayEatingLoop();
  void StopEatingLoop();
  void RestartFireSound();
  void StopFireSound();
  void PlayDeathSound();  // on a temporary source, removed after the clip
  AudioSource* movementLoopSource() const { return runningSource_.get(); }
  AudioSource* attackSource() const { return attackSource_.get(); }
  AudioSource* startingSource() const { return startingSource_.get(); }
  AudioSource* eatingSource() const { return eatingSource_.get(); }
  AudioSource* jumpSource() const { return jumpSource_.get(); }
  AudioSource* fireSource() const { return fireSource_.get(); }
  const std::vector<std::shared_ptr<const AudioClip>>& startClips() const { return startClips_; }
  const std::vector<std::shared_ptr<const AudioClip>>& attackClips() const { return attackClips_; }

  const OperationTable& Operations() const override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const Collision& c) override;
  void OnCollisionExit(const Collision& c) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  using Clip = std::shared_ptr<const AudioClip>;

  // hx_player.cpp
  void PlaceAtStartingPosition();
  UIController* Hud() const;
  // hx_player_movement.cpp
  void SteerEveryFrame(float dt);
  void Look(float dt);
  void RotateOnSlope(float dt);
  bool LocksLocomotionState() const;
  // hx_player_model_height.cpp
  void FollowTargetModelHeight(float dt);
  bool FollowsTargetHeight() const;
  // hx_player_contacts.cpp
  void OnGroundContact(const Collision& c);
  void OnWaterExit();
  // hx_player_eating.cpp
  void OnEdibleTrigger(Collider& other, bool entering);
  void OnEdibleTriggerExit(Collider& other);
  void ForgetEatingEnemy();
  void ForgetEatingObject();
  bool IsOwnCreature() const;
  void PlayFoodClip(const Clip& clip);
  // hx_player_sounds.cpp
  void LoadClips();
  void CreateSources();
  void ListenToVolumeChanges();
  void StopListeningToVolumeChanges();
  AudioSource* NewSource(Clip clip, bool loop, float volume);
  float EffectsVolume() const;
  float MovementLoopVolume(float effectsVolume) const;
  Routine StartingSoundRoutine();
  void PlayNextStartClip();

  Ref<Animator> animator_;
  Ref<Rigidbody> body_;
  Ref<Collider> collider_;
  EventToken jumpCompleteToken_ = 0;
  EventToken attackCompleteToken_ = 0;
  EventToken howlCompleteToken_ = 0;
  EventToken eatingEnemyToken_ = 0;
  EventToken eatingObjectToken_ = 0;

  Clip runningClip_, deathClip_, jumpClip_, flyingClip_, swimClip_, eatClip_;
  Clip foodPickupClip_, foodDropClip_, fireClip_;
  std::vector<Clip> startClips_, callClips_, attackClips_, randomClips_;
  Ref<AudioSource> attackSource_, eatingSource_, foodSource_, runningSource_, jumpSource_, fireSource_;
  Ref<AudioSource> startingSource_;
  Ref<SoundManager> volumeSource_;  // the sound manager listened to
  EventToken volumeToken_ = 0;
};

}  // namespace wk
