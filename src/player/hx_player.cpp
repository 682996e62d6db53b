// HxPlayer: start, set-up, damage, and the actions it raises for the controller.
#include "player/hx_player.h"

#include <algorithm>

#include "camera_audio/camera_look_at.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "persistence/controller.h"
#include "platform/animation/animator.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/engine.h"
#include "player/player_model.h"
#include "player/ragdoll_switcher.h"

namespace wk {

// Maps names to methods for calls scheduled by name, such as the Invoke in Start; a renamed entry
// must be renamed there too. The table is built on the first call and shared by every player.
const OperationTable& HxPlayer::Operations() const {
  static const OperationTable table = OperationTable::Of<HxPlayer>({
      {"PlayRandomSound", &HxPlayer::PlayRandomSound},
      {"TurnOffInvincibility", &HxPlayer::TurnOffInvincibility},
      {"ListenToVolumeChanges", &HxPlayer::ListenToVolumeChanges},
  });
  return table;
}

UIController* HxPlayer::Hud() const { return run ? run->hud.get() : nullptr; }

PlayerModel* HxPlayer::playerModel() const { return model ? model->GetComponent<PlayerModel>() : nullptr; }

Vector3 HxPlayer::ColliderCenter() const {
  return collider_ ? collider_->bounds().center : transform().position();
}

float HxPlayer::ColliderHalfHeight() const { return collider_ ? collider_->bounds().extents.y : 0.0f; }

bool HxPlayer::IsGrounded() const {
  RaycastHit hit;
  // The ray starts at the collider's centre, so half of it lies below the feet: with a half height
  // of 1 it is 2 long and reaches 1 below the collider.
  if (!Physics::Raycast(ColliderCenter(), Vector3::down(), hit, ColliderHalfHeight() * 2.0f, terrainLayer)) return false;
  const GameObject& other = hit.collider->gameObject();
  return other.CompareTag("Terrain") || other.CompareTag("Water");
}

// ---- Lifecycle -----------------------------------------------------------------------------------

void HxPlayer::Awake() { LoadClips(); }

// The order matters: the spawn position is set before SetupInitialItems records startingPos, and
// that call works out myScale before the camera speed is derived from it.
void HxPlayer::Start() {
  if (model) animator_ = Ref<Animator>(model->GetComponent<Animator>());
  if (ragdollSwitcher) ragdollSwitcher->EnableRagdoll(false);
  body_ = Ref<Rigidbody>(GetComponent<Rigidbody>());
  isCameraRotationComplete = false;
  CreateSources();
  damageValue = std::min(Controller::GetAttack(), kStartDamageCap);
  collider_ = Ref<Collider>(GetComponent<Collider>());
  // The model's height as placed in the scene becomes the grounded height, so it is read before
  // SetupInitialItems calls SetGroundedPos.
  if (model) tuning.groundedModelYPos = model->transform().localPosition().y;
  Invoke("ListenToVolumeChanges", kVolumeListenDelay);
  if (!isCub) PlaceAtStartingPosition();
  SetupInitialItems();
  if (GameObject* cam = engine().FindWithTag("MainCamera")) {
    if (auto* lookAt = cam->GetComponent<CameraLookAt>()) lookAt->SetSpeed(myScale * 4.0f);
  }
}

void HxPlayer::OnDestroy() {
  CancelInvoke();
  // These listeners capture this, so one left on the model could call into a destroyed player.
  if (PlayerModel* pm = playerModel()) {
    pm->onJumpComplete.Remove(jumpCompleteToken_);
    pm->onCompleteAttackComplete.Remove(attackCompleteToken_);
    pm->onHowlComplete.Remove(howlCompleteToken_);
  }
  StopListeningToVolumeChanges();
}

void HxPlayer::PlaceAtStartingPosition() {
  // Online runs keep the position they already have.
  if (run && run->IsOnline()) return;
  std::vector<GameObject*> points;
  for (const Ref<GameObject>& p : spawnPoints) {
    if (p) points.push_back(p.get());
  }
  if (points.empty()) return;
  const Vector3 at = points[static_cast<size_t>(Random::Range(0, static_cast<int>(points.size())))]->transform().position();
  transform().SetPosition(at);
  RaycastHit hit;
  // Starting 10 above the point finds the surface even when the point is slightly buried: a point
  // at y 3 under ground at y 4 casts from 13 and lands on 4. Without a hit the creature stays at
  // the point itself.
  if (Physics::Raycast(at + Vector3::up() * kSpawnRayHeight, Vector3::down(), hit, Physics::kInfinity, terrainLayer)) {
    transform().SetPosition(hit.point);
  }
}

void HxPlayer::SetupInitialItems() {
  state = Constants::kPlayerIdle;
  movingVec = Vector2::zero();
  startingPos = transform().position();
  startingAngles = transform().eulerAngles();
  rotationTargetEnemy.Reset();
  SetGroundedPos(false);
  const float level = static_cast<float>(Controller::GetLevel());
  // Level 1 gives 1.0, level 11 gives 1.125, and from level 21 on the scale stays at 1.25.
  myScale = std::min(1.0f + (level - 1.0f) * kScalePerLevel, kMaxScale);
  transform().SetLocalScale(Vector3::one() * myScale);
}

MeshRenderer* HxPlayer::FirstRenderer() const {
  if (!myRenderer.empty()) return myRenderer.front().get();
  return model ? model->GetComponentInChildren<MeshRenderer>(true) : nullptr;
}

void HxPlayer::TurnOffInvincibility() {
  isInvincible = false;
  MeshRenderer* r = FirstRenderer();
  // Without a saved normalMat the renderer keeps the material it has.
  if (r && normalMat) r->SetMaterial(normalMat);
}

void HxPlayer::UpdateDamageValue() { damageValue = Controller::GetAttack(); }

// ---- Actions raised for the controller ----------------------------------------------------------

void HxPlayer::Jump() {
  onJump.Raise();
  // Cleared after the event, so listeners can still read the movement the jump started with.
  if (isControllable) movingVec = Vector2::zero();
}

void HxPlayer::Attack() {
  onAttack.Raise();
  if (isControllable) movingVec = Vector2::zero();
}

void HxPlayer::ListenForJumpComplete() {
  PlayerModel* pm = playerModel();
  if (!pm) return;
  // Dropping the earlier listener first keeps repeated calls from running JumpComplete twice for
  // one jump.
  pm->onJumpComplete.Remove(jumpCompleteToken_);
  jumpCompleteToken_ = pm->onJumpComplete.AddOnce([this] { JumpComplete(); });
}

void HxPlayer::ListenForAttackComplete() {
  PlayerModel* pm = playerModel();
  if (!pm) return;
  pm->onCompleteAttackComplete.Remove(attackCompleteToken_);
  attackCompleteToken_ = pm->onCompleteAttackComplete.AddOnce([this] { AttackComplete(); });
}

void HxPlayer::JumpComplete() {
  if (PlayerModel* pm = playerModel()) pm->onJumpComplete.Remove(jumpCompleteToken_);
  GoToIdle(kIdleReturnDelay, true);
}

void HxPlayer::AttackComplete() {
  if (PlayerModel* pm = playerModel()) pm->onCompleteAttackComplete.Remove(attackCompleteToken_);
  GoToIdle(kIdleReturnDelay, true);
}

void HxPlayer::StartDoubleRun() {
  isDoubleRun = true;
  onHighSpeedStart.Raise();
}

void HxPlayer::EndDoubleRun() {
  isDoubleRun = false;
  onHighSpeedEnd.Raise();
}

void HxPlayer::JumpAndPlay() {
  if (!IsDead() && animator_) animator_->SetTrigger("JumpAndPlay");
}

void HxPlayer::StopJumpAndPlay() {
  if (!IsDead() && animator_) animator_->SetTrigger("Idle");
}

void HxPlayer::Howl(bool isCallingFamily) {
  if (IsDead()) return;
  isHowling = true;
  if (animator_) animator_->SetTrigger("Howl");
  // Only a family call ends itself through the model's event; for a plain howl nothing is
  // subscribed here, and isHowling stays set until something else clears it.
  if (!isCallingFamily) return;
  if (PlayerModel* pm = playerModel()) {
    pm->onHowlComplete.Remove(howlCompleteToken_);
    howlCompleteToken_ = pm->onHowlComplete.AddOnce([this] { StopHowl(); });
  }
}

void HxPlayer::StopHowl() {
  // Lets TakeDamage call this unconditionally without sending a stray Idle trigger, and makes a
  // late howl-complete event harmless.
  if (!isHowling) return;
  if (PlayerModel* pm = playerModel()) pm->onHowlComplete.Remove(howlCompleteToken_);
  isHowling = false;
  if (animator_) animator_->SetTrigger("Idle");
}

// Unlike StopHowl, clears the flag without a check and can leave the animator alone. A listener
// from Howl stays subscribed, but StopHowl then returns at once.
void HxPlayer::StopHowling(bool goToIdle) {
  isHowling = false;
  if (goToIdle && animator_) animator_->SetTrigger("Idle");
}

// ---- Damage --------------------------------------------------------------------------------------

bool HxPlayer::ApplyDamage(int damage, bool isMultiplayerAttack, bool showTakeDamage) {
  bool emptied = false;
  // With Constants::canAttack off, only multiplayer attacks still cost health. A shielded hit
  // returns false, as does one without a HUD.
  const bool shielded = isInvincible || (!Constants::canAttack && !isMultiplayerAttack);
  if (!shielded) {
    if (UIController* hud = Hud()) emptied = hud->ReduceHealth(damage);
  }
  if (showTakeDamage) TakeDamage();
  return emptied;
}

void HxPlayer::TakeDamage() {
  // Only an idle creature shows the reaction; in other states a hit can cost health but leaves the
  // movement alone. Since the state changes next, a second hit during the reaction does not
  // restart it.
  if (state != Constants::kPlayerIdle || isInvincible) return;
  state = Constants::kPlayerTakingDamage;
  StopHowl();
  StopRunningSound();
  SetGroundedPos(false);
  CancelInvoke("GoToIdleForced");
  float length = 0.0f;
  if (animator_) {
    animator_->SetTrigger("GotHit");
    length = animator_->GetCurrentAnimatorStateInfo(0).length;
  }
  // A reported length of 0.8 s returns to idle after 0.85 s; without an animator only the 0.05 s
  // pad remains.
  GoToIdleForced(length + kHitReactionPad);
}

// ---- Camera, targets -------------------------------------------------------------------------------

bool HxPlayer::MakeLookAt(Component* enemy) {
  // The first enemy holds the creature's attention until released; later ones are refused rather
  // than replacing it.
  if (rotationTargetEnemy || !enemy) return false;
  rotationTargetEnemy = Ref<Component>(enemy);
  return true;
}

void HxPlayer::StopLookAt(Component* enemy) {
  // Only the enemy being faced can release it, so another one leaving does not break the turn.
  if (enemy && rotationTargetEnemy.get() == enemy) rotationTargetEnemy.Reset();
}

void HxPlayer::EnableRagdoll() {
  if (!ragdollSwitcher) return;
  // The root's physics, collider and animator are switched off before the ragdoll goes on, so they
  // do not push or pose the same body parts against it.
  if (body_) body_->set_isKinematic(true);
  if (collider_) collider_->set_enabled(false);
  if (animator_) animator_->set_enabled(false);
  ragdollSwitcher->EnableRagdoll(true);
}

}  // namespace wk
