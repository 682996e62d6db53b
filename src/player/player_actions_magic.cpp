// PlayerActions: the spells. The offensive ones share the bite's opening and wait for the model's
// "Throw" event to release; invincibility and health act at once.
#include <memory>

#include "camera_audio/sound_manager.h"
#include "gameflow/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/engine.h"
#include "player/effects_handler.h"
#include "player/hx_player.h"
#include "player/magic_ball.h"
#include "player/player_actions.h"
#include "player/player_model.h"
#include "player/shoot_particle_effect.h"

namespace wk {
namespace {

// One straight shot, so that plasma and poison run through the same fan loop as the super spell.
constexpr float kSingleShot[1] = {0.0f};

Transform& HandOf(HxPlayer& p) { return p.throwHandTransform ? p.throwHandTransform->transform() : p.transform(); }
Transform& FaceOf(HxPlayer& p) { return p.faceTransform ? p.faceTransform->transform() : p.transform(); }

}  // namespace

// ---- Casting --------------------------------------------------------------------------------------

bool PlayerActions::OpenCast() {
  HxPlayer* p = Player();
  // The offensive spells record their damage before this test, so a dead creature's cast still
  // updates the field but releases nothing.
  if (!p || p->IsDead()) return false;
  p->SetState(Constants::kPlayerAttacking, false);
  // Leaves isSecondAttack alone, so a spell does not disturb the alternation of bites.
  if (Animator* a = p->animator()) a->SetTrigger("Attack");
  StopToAct();
  return true;
}

void PlayerActions::ListenForThrow(std::function<void()> release) {
  PlayerModel* pm = player->playerModel();
  if (!pm) {  // nothing animates the cast: release at once rather than lose the spell
    release();
    return;
  }
  // One listener per cast, so a spell cast while another waits is released too.
  auto token = std::make_shared<EventToken>(0);
  *token = pm->onThrow.AddOnce([this, token, release = std::move(release)] {
    // The token is known just after AddOnce returns, yet the listener needs it to strike itself
    // off the list; the shared pointer lets it be filled in afterwards.
    std::erase(throwTokens_, *token);
    // Death between the cast and the throw drops the spell.
    if (player && !player->IsDead()) release();
  });
  throwTokens_.push_back(*token);
}

void PlayerActions::StopListeningForThrow() {
  HxPlayer* p = player.get();
  PlayerModel* pm = p ? p->playerModel() : nullptr;
  if (pm) {
    // Listeners left on the model would call into this component after its destruction.
    for (EventToken t : throwTokens_) pm->onThrow.Remove(t);
  }
  throwTokens_.clear();
}

EffectsHandler* PlayerActions::Effects() {
  if (!effectsHandler) effectsHandler = Ref<EffectsHandler>(gameObject().GetComponentInChildren<EffectsHandler>(true));
  return effectsHandler.get();
}

// ---- Thrown balls -----------------------------------------------------------------------------------

void PlayerActions::MagicFireball(int damage) {
  fireBallDamageValue = damage;
  if (!OpenCast()) return;
  ListenForThrow([this] { ReleaseBall(player->fireballTemplate, false); });
}

void PlayerActions::MagicFrostBall(int damage) {
  frostBallDamageValue = damage;
  if (!OpenCast()) return;
  ListenForThrow([this] { ReleaseBall(player->iceBallTemplate, true); });
}

void PlayerActions::ReleaseBall(const Template& ball, bool isFrost) {
  HxPlayer& p = *player;
  // A template without a build function makes no ball, but the return to idle below still runs, so
  // the creature is not left in its attack.
  if (ball.build) {
    Transform& hand = HandOf(p);
    GameObject* go = engine().Instantiate(ball, hand.position(), hand.rotation(), &hand);
    go->transform().SetLocalPosition(Vector3::zero());
    if (MagicBall* b = go->GetComponent<MagicBall>()) {
      // The ball is detached when thrown and can outlive the creature, so the relay checks a Ref
      // instead of holding a bare pointer.
      Ref<PlayerActions> self(this);
      b->onApplyDamage.Add([self, isFrost](const std::vector<Collider*>& hits, int damage) {
        if (!self) return;
        (isFrost ? self->onApplyFrostBallEffect : self->onApplyFireBallEffect).Raise(hits, damage);
      });
      // Damage 10 is doubled in the ball and scaled again at the blast; with 3 stamina points that
      // is 10 × 2 × 3 × 0.5 = 30.
      b->Throw(p.transform(), isFrost ? frostBallDamageValue : fireBallDamageValue, kThrowForce);
    }
  }
  p.GoToIdle(HxPlayer::kIdleReturnDelay, true);
}

// ---- Lightning ------------------------------------------------------------------------------------------

void PlayerActions::MagicLightening(int damage) {
  lighteningDamageValue = damage;
  if (!OpenCast()) return;
  ListenForThrow([this] { ReleaseLightening(); });
}

void PlayerActions::ReleaseLightening() {
  HxPlayer& p = *player;
  if (EffectsHandler* fx = Effects()) fx->ShowThunderEffect(p);
  // The hits are taken round the creature at the moment of release, whatever the visual flying
  // ahead meets.
  const std::vector<Collider*> hits = CollidersAround(kSpellRadiusFactor * p.tuning.attackRadius);
  // A damage of 7 goes out as 14. Stamina is not applied here; offline the caller has already
  // worked it in.
  onApplyThunderEffect.Raise(hits, kLighteningDamageFactor * lighteningDamageValue);
  p.GoToIdle(HxPlayer::kIdleReturnDelay, true);
}

// ---- Straight projectiles -----------------------------------------------------------------------------------

void PlayerActions::MagicPlasma(int damage) {
  newMagicDamageValue = kPlasmaDamageFactor * damage;
  if (!OpenCast()) return;
  // Plasma, poison and super share newMagicDamageValue, so each cast copies its figure; read at
  // release, the field might hold a later spell's damage.
  ListenForThrow([this, d = newMagicDamageValue] {
    EffectsHandler* fx = Effects();
    ReleaseShots(player->plasmaTemplate, fx ? fx->plasmaLaunchEffect.get() : nullptr, kSingleShot,
                 &PlayerActions::onApplyPlasmaMagicEffect, d);
  });
}

void PlayerActions::MagicPoison(int damage) {
  newMagicDamageValue = kPoisonDamageFactor * damage;
  if (!OpenCast()) return;
  ListenForThrow([this, d = newMagicDamageValue] {
    EffectsHandler* fx = Effects();
    ReleaseShots(player->poisonTemplate, fx ? fx->poisonLaunchEffect.get() : nullptr, kSingleShot,
                 &PlayerActions::onApplyPoisonMagicEffect, d);
  });
}

void PlayerActions::MagicSuper(int damage) {
  newMagicDamageValue = kSuperDamageFactor * damage;
  if (!OpenCast()) return;
  // Each of the three shots carries the full figure: with damage 10, 60 apiece.
  ListenForThrow([this, d = newMagicDamageValue] {
    EffectsHandler* fx = Effects();
    ReleaseShots(player->poisonTemplate, fx ? fx->poisonLaunchEffect.get() : nullptr, kSuperFanAngles,
                 &PlayerActions::onApplySuperMagicEffect, d);
  });
}

void PlayerActions::ShowLaunchEffect(GameObject* effect) {
  if (!effect) return;
  // Switched off while it is moved and then on again, so that an effect still showing from the
  // last cast starts afresh at the hand.
  effect->SetActive(false);
  effect->transform().SetParent(&HandOf(*player), false);
  effect->transform().SetLocalPosition(Vector3::zero());
  effect->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  effect->SetActive(true);
  for (ParticleEffect* fx : effect->GetComponentsInChildren<ParticleEffect>()) fx->Play();
}

// `damage` is taken when the spell was cast, so a shot still in flight keeps its own damage when
// another spell is cast meanwhile.
void PlayerActions::ReleaseShots(const Template& shot, GameObject* launchEffect, std::span<const float> angles,
                                 Event<Collider*, int> PlayerActions::*relay, int damage) {
  HxPlayer& p = *player;
  ShowLaunchEffect(launchEffect);
  if (shot.build) {
    // Read once, so the shots of a fan share one starting point.
    const Vector3 from = FaceOf(p).position();
    for (float yaw : angles) {
      GameObject* go = InstantiateInRun(run, shot, from, Quaternion::identity());
      auto* s = go->GetComponent<ShootParticleEffect>();
      // A shot without the component could not be given its caster or its relay, so it is removed
      // at once.
      if (!s) {
        Destroy(go);
        continue;
      }
      // The order matters: the child takes the creature's facing while the root is unturned, and
      // turning the root then swings the child with it. A creature facing 90 degrees gets effects
      // at 90, 75 and 105; in the reverse order the child would show 90 for all three.
      if (s->effectChildTransform) s->effectChildTransform->transform().SetRotation(p.transform().rotation());
      go->transform().SetEulerAngles({0.0f, yaw, 0.0f});
      Ref<PlayerActions> self(this);
      s->Init(p.transform(), [self, relay, damage](Collider* hit) {
        if (self) ((*self).*relay).Raise(hit, damage);
      });
    }
  }
  p.GoToIdle(HxPlayer::kIdleReturnDelay, true);
}

// ---- Invincibility and health -------------------------------------------------------------------------------------

void PlayerActions::MagicInvincible(int seconds) {
  HxPlayer* p = Player();
  if (!p) return;
  const bool wasInvincible = p->isInvincible;
  p->isInvincible = true;
  // One pending end: an earlier one would cut a renewed spell short.
  p->CancelInvoke("TurnOffInvincibility");
  // A 5-second spell renewed after 3 seconds ends at 8, not at 5.
  p->Invoke("TurnOffInvincibility", static_cast<float>(seconds));
  MeshRenderer* r = p->FirstRenderer();
  if (r && p->invincibilityMat) {
    // While invincible the renderer already shows the spell's material; keep the real one.
    if (!wasInvincible) p->normalMat = r->sharedMaterial();
    r->SetMaterial(p->invincibilityMat);
  }
  if (SoundManager* s = run ? run->sounds.get() : nullptr) s->Play(Sound::kInvincibility);
}

void PlayerActions::MagicHealth() {
  GameController* gc = run ? run->game.get() : nullptr;
  // Without a game controller neither the refill nor its sound happens; past this test run is
  // known to be set.
  if (!gc) return;
  gc->RefillEnergy();
  if (SoundManager* s = run->sounds.get()) s->Play(Sound::kHealthRefill);
}

}  // namespace wk
