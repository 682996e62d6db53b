// HxPlayer: bite damage, offering and eating bodies, food and mushrooms, carrying and dropping,
// and the family call.
#include <algorithm>
#include <vector>

#include "camera_audio/sound_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_eat_transform.h"
#include "enemies/enemy_generator.h"
#include "gameflow/game_controller.h"
#include "gameflow/ui_controller.h"
#include "persistence/controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/scene/engine.h"
#include "player/hx_player.h"
#include "player/ragdoll_switcher.h"
#include "world/food.h"
#include "world/mushroom.h"

namespace wk {
namespace {

// Tracks what the creature can eat or carry and keeps the HUD buttons in step with it. Trigger
// contacts fill either eatingEnemy or eatingObject, and a filled one blocks the other; a Mushroom
// is held apart in eatingMushroom. Picking up, dropping and finishing a meal then act on the
// tracked target. isPickingUpFood marks it as carried, which stops a trigger exit from clearing
// it. Each of the two references has an event token, and the Forget methods release both together.
// The bite and the family call work on physics queries instead.
constexpr float kDropRayLift = 5.0f;
// The ground ray starts 5 units above the drop point, so terrain somewhat higher than that point
// is still found. A hit at height 2 places the body at 2.1.
constexpr float kDropClearance = 0.1f;

void ShowButtons(UIController* hud, bool eat, bool pickUp) {
  if (!hud) return;
  hud->ShowEatButton(eat);
  hud->ShowPickUpButton(pickUp);
}

void HideAllButtons(UIController* hud) {
  ShowButtons(hud, false, false);
  if (hud) hud->ShowDropDownButton(false);
}

void SwitchRagdoll(Enemy& e, bool on) {
  if (e.enableRagdoll && e.ragdollSwitcher) e.ragdollSwitcher->EnableRagdoll(on);
}

}  // namespace

// Outside an online run this holds for every creature; online it holds for the controllable one,
// so other players' creatures do not change this HUD.
bool HxPlayer::IsOwnCreature() const { return !InOnlineRun() || isControllable; }

void HxPlayer::PlayFoodClip(const Clip& clip) {
  if (!foodSource_ || !clip) return;
  foodSource_->set_clip(clip);
  foodSource_->Play();
}

// ---- Bite ------------------------------------------------------------------------------------------

void HxPlayer::DamageEnemies(const std::vector<Collider*>& hits, int damage) {
  std::vector<Enemy*> bitten;
  for (Collider* c : hits) {
    Enemy* e = c ? c->gameObject().GetComponent<Enemy>() : nullptr;
    // A collider may be null or belong to something without an Enemy, and dead enemies take no
    // further damage.
    if (!e || e->State() == Constants::kEnemyDead) continue;
    // An enemy with several shapes in the sphere is still bitten once.
    if (std::find(bitten.begin(), bitten.end(), e) != bitten.end()) continue;
    bitten.push_back(e);
    e->ApplyDamage(damage, -1);
  }
}

// ---- Offers --------------------------------------------------------------------------------------

void HxPlayer::OnEdibleTrigger(Collider& other, bool entering) {
  GameObject& go = other.gameObject();
  if (go.CompareTag("EatEnemy") && go.GetComponent<EnemyEatTransform>()) {
    // The first target wins: a second body is ignored until the tracked one is forgotten.
    if (eatingEnemy || eatingObject) return;
    if (Enemy* e = go.GetComponent<Enemy>()) PrepareEatEnemy(e);
    return;
  }
  if (!entering || !go.CompareTag("Mushroom")) return;
  if (isPickingUpFood || eatingEnemy || eatingObject || !IsOwnCreature()) return;
  eatingObject = Ref<GameObject>(&go);
  if (Food* food = go.GetComponent<Food>()) {
    Ref<HxPlayer> self(this);
    // If the food is eaten by other means, OnFoodEaten clears the offer. The token is kept so that
    // ForgetEatingObject can unhook this handler.
    eatingObjectToken_ = food->onFoodEaten.Add([self] {
      if (self) self->OnFoodEaten();
    });
    if (InOnlineRun()) food->RequestOwnership();
  }
  UIController* hud = Hud();
  ShowButtons(hud, true, true);
  if (hud) hud->ShowDropDownButton(false);
}

// Returns false when there is no enemy or a target is already tracked. A true result does not
// prove that a target was set: online, a creature that is not controllable, or a body that cannot
// be eaten now, also gives true with eatingEnemy still empty.
bool HxPlayer::PrepareEatEnemy(Enemy* e) {
  if (!e || eatingEnemy || eatingObject) return false;
  if (InOnlineRun()) {
    auto* eat = e->GetComponent<EnemyEatTransform>();
    if (!isControllable || (eat && !eat->CanBeEaten())) return true;
  }
  eatingEnemy = Ref<Enemy>(e);
  Ref<HxPlayer> self(this);
  // Without this handler the buttons would go on offering a body that has left the scene.
  eatingEnemyToken_ = e->onRemoveFromScene.Add([self](Enemy* gone) {
    if (self) self->OnRemoveEatingEnemyFromScene(gone);
  });
  UIController* hud = Hud();
  if (hud) hud->ShowEatButton(true);
  // In an online run a body is offered for eating without the pick-up button.
  if (!InOnlineRun() && hud) {
    hud->ShowPickUpButton(true);
    hud->ShowDropDownButton(false);
  }
  return true;
}

void HxPlayer::OnEdibleTriggerExit(Collider& other) {
  GameObject& go = other.gameObject();
  if (!IsOwnCreature()) return;
  if (go.CompareTag("EatEnemy")) {
    // Leaving some other body must not clear the tracked one, so identity is compared. A carried
    // body stays tracked even when its trigger reports an exit.
    if (eatingEnemy && eatingEnemy.get() == go.GetComponent<Enemy>() && !isPickingUpFood) ForgetEatingEnemy();
  } else if (go.CompareTag("Mushroom")) {
    if (eatingObject.get() == &go && !isPickingUpFood) ForgetEatingObject();
  } else {
    return;
  }
  // Leaving one body (or food) keeps the offer of another that is still tracked.
  if (!eatingEnemy && !eatingObject) ShowButtons(Hud(), false, false);
}

void HxPlayer::PrepareToEat(Mushroom* m) {
  if (!m || eatingMushroom) return;
  // The target is recorded for any creature, while the buttons below change for the player's own.
  eatingMushroom = Ref<Mushroom>(m);
  if (!IsOwnCreature()) return;
  UIController* hud = Hud();
  if (!hud) return;
  hud->ShowEatButton(true);
  hud->ShowPickUpButton(false);
  hud->ShowDropDownButton(false);
}

void HxPlayer::ForgetEatingEnemy() {
  // Unhook while the reference still leads to the enemy; after Reset the handler could no longer
  // be reached through it.
  if (Enemy* e = eatingEnemy.get()) e->onRemoveFromScene.Remove(eatingEnemyToken_);
  eatingEnemy.Reset();
  eatingEnemyToken_ = 0;
}

void HxPlayer::ForgetEatingObject() {
  if (GameObject* go = eatingObject.get()) {
    if (Food* food = go->GetComponent<Food>()) food->onFoodEaten.Remove(eatingObjectToken_);
  }
  eatingObject.Reset();
  eatingObjectToken_ = 0;
}

void HxPlayer::OnRemoveEatingEnemyFromScene(Enemy* e) {
  if (!eatingEnemy || eatingEnemy.get() != e || !IsOwnCreature()) return;
  ShowButtons(Hud(), false, false);
  // Has to precede ForgetEatingEnemy, because it finds the body through eatingEnemy.
  SetEatingEnemyBeEaten(true);
  ForgetEatingEnemy();
}

void HxPlayer::OnFoodEaten() {
  // Eaten elsewhere: it is gone, and so is anything carried of it.
  eatingObject.Reset();
  eatingObjectToken_ = 0;
  isPickingUpFood = false;
  HideAllButtons(Hud());
}

void HxPlayer::SetEatingEnemyBeEaten(bool canBeEaten) {
  // The eatable mark matters in online runs alone; offline this does nothing.
  if (!InOnlineRun() || !eatingEnemy) return;
  if (auto* eat = eatingEnemy->GetComponent<EnemyEatTransform>()) eat->SetCanBeEaten(canBeEaten);
}

// ---- Eating ----------------------------------------------------------------------------------------

void HxPlayer::EatComplete(bool isComplete, Enemy* /*e*/, Mushroom* m) {
  UIController* hud = Hud();
  ShowButtons(hud, false, false);
  if (isComplete) {
    // One target is consumed per call, tried in the order body, mushroom, food object. It turns
    // false when none of them is set, and then hunger is not refilled.
    bool ate = true;
    if (Enemy* body = eatingEnemy.get()) {
      if (isPickingUpFood) {
        // Eaten from the mouth: nothing is carried any more.
        isPickingUpFood = false;
        if (hud) hud->ShowDropDownButton(false);
        // Frees the body from the creature's mouth before it is removed.
        body->transform().SetParent(nullptr);
      }
      body->CheckForEatQuestCompletion();
      body->Remove(true);
      // Remove may raise onRemoveFromScene, whose handler can already have forgotten this body.
      // Comparing again avoids clearing a target that is no longer this one.
      if (eatingEnemy.get() == body) ForgetEatingEnemy();
    } else if (Mushroom* mushroom = eatingMushroom.get()) {
      mushroom->Eat();
    } else if (GameObject* food = eatingObject.get()) {
      if (isPickingUpFood) {
        isPickingUpFood = false;
        if (hud) hud->ShowDropDownButton(false);
      }
      food->SetActive(false);
      Food* f = food->GetComponent<Food>();
      // Unhooks OnFoodEaten before EatFood, so the creature's own meal is not handled as food
      // eaten elsewhere. The Food pointer is fetched first because this call empties eatingObject.
      ForgetEatingObject();
      if (f) f->EatFood();
      StopEatingLoop();
    } else {
      ate = false;
    }
    if (ate) {
      if (hud) hud->RefillHunger();
      if (SoundManager* s = run ? run->sounds.get() : nullptr) s->Play(Sound::kFoodEaten);
    }
  }
  // A null m clears whichever mushroom is tracked; otherwise a finished meal of one mushroom
  // leaves a different tracked one in place.
  if (!m || eatingMushroom.get() == m) eatingMushroom.Reset();
}

// ---- Carrying --------------------------------------------------------------------------------------

void HxPlayer::PickedUpFood() {
  if (!IsDead() && eatingEnemy && IsOwnCreature()) {
    Enemy& body = *eatingEnemy;
    isPickingUpFood = true;
    // Without a pickup location the body hangs from the creature's own transform.
    Transform* carrier = foodPickupLocation ? &foodPickupLocation->transform() : &transform();
    if (auto* eat = body.GetComponent<EnemyEatTransform>()) {
      eat->SetPickUpPosition(carrier);
    } else {
      body.transform().SetParent(carrier);
    }
    // While carried online, the body is marked as not eatable; DroppedFood sets the mark back.
    SetEatingEnemyBeEaten(false);
    // The ragdoll is off while the body follows the carrier and is switched on again after the
    // drop.
    SwitchRagdoll(body, false);
    if (Food* f = body.GetComponent<Food>()) f->Pick();
    PlayFoodClip(foodPickupClip_);
    return;
  }
  if (!IsDead() && eatingObject) {
    GameObject& food = *eatingObject;
    isPickingUpFood = true;
    if (foodPickupLocation) {
      food.transform().SetPosition(foodPickupLocation->transform().position());
      // The food takes the pickup location's position but becomes its sibling, not its child, so
      // it follows the same parent.
      food.transform().SetParent(foodPickupLocation->transform().parent());
    }
    if (Food* f = food.GetComponent<Food>()) f->Pick();
    PlayFoodClip(foodPickupClip_);
    return;
  }
  // Reached when the creature is dead or tracks nothing that it may pick up, so stale buttons are
  // cleared.
  HideAllButtons(Hud());
}

void HxPlayer::DroppedFood() {
  // Falls back to the creature's own position when no drop location is set.
  const Vector3 dropAt = foodDropLocation ? foodDropLocation->transform().position() : transform().position();
  if (!IsDead() && eatingEnemy) {
    Enemy& body = *eatingEnemy;
    isPickingUpFood = false;
    body.transform().SetPosition(dropAt);
    body.transform().SetParent(nullptr);
    if (Food* f = body.GetComponent<Food>()) f->Drop();
    SetEatingEnemyBeEaten(true);
    RaycastHit hit;
    // Looks for terrain straight below the raised point. On a miss the body stays at the drop
    // position.
    if (Physics::Raycast(body.transform().position() + Vector3::up() * kDropRayLift, Vector3::down(), hit,
                         Physics::kInfinity, terrainLayer)) {
      body.transform().SetPosition(hit.point + Vector3::up() * kDropClearance);
    }
    // Physics takes over the body once it rests at its final height.
    SwitchRagdoll(body, true);
    // Comes after the steps that still need eatingEnemy, such as restoring the eatable mark.
    ForgetEatingEnemy();
    PlayFoodClip(foodDropClip_);
    return;
  }
  if (!IsDead() && eatingObject) {
    GameObject& food = *eatingObject;
    isPickingUpFood = false;
    food.transform().SetPosition(dropAt);
    food.transform().SetParent(nullptr);
    if (Food* f = food.GetComponent<Food>()) f->Drop();
    ForgetEatingObject();
    PlayFoodClip(foodDropClip_);
    return;
  }
  HideAllButtons(Hud());
}

// ---- The family call -------------------------------------------------------------------------------

Constants::HelpState HxPlayer::CallFamilyMembers() {
  if (IsDead()) return Constants::kHelpNoEnemy;
  const Vector3 here = transform().position();
  Enemy* nearest = nullptr;
  float best = 0.0f;
  for (Collider* c : Physics::OverlapSphere(ColliderCenter(), tuning.sphereRadius, enemyLayer)) {
    Enemy* e = c->gameObject().GetComponent<Enemy>();
    if (!e || e->IsDead() || !e->IsVisible()) continue;
    const float d = Vector3::Distance(here, e->transform().position());
    // The first candidate is accepted whatever best holds, so the initial 0 does no harm.
    // Distances 7, 3 and 5 leave the enemy at 3.
    if (!nearest || d < best) {
      nearest = e;
      best = d;
    }
  }
  if (!nearest) return Constants::kHelpNoEnemy;
  // Nobody has joined the creature: no one can come.
  return Constants::kHelpNoFamily;
}

void HxPlayer::CheckForNearbyEnemies() {
  if (EnemyGenerator* population = run ? run->enemies.get() : nullptr) {
    for (Enemy* e : population->GetProvokedEnemies()) {
      // One provoked enemy inside the radius is enough to keep the call button. With a radius of
      // 10, enemies at 12 and 9 end the search at the second; a distance of exactly 10 does not
      // count.
      if (Vector3::Distance(transform().position(), e->transform().position()) < tuning.sphereRadius) return;
    }
  }
  if (UIController* hud = Hud()) hud->DisableCallButton();
}

}  // namespace wk
