/*
 * Plays the creature one frame at a time. Tick finds the current run, refreshes what is in sight
 * and the kill and death records, then offers the frame to Unstick and Survive; Drive gets the
 * frames neither of them takes. The steps steer through the joystick and share timers that advance
 * by a fixed 1/60 s, so Tick must run once per frame for those to mean seconds. Timers such as
 * eating_, fleeing_ and returning_ stay above zero while an action is under way, which carries it
 * over later frames.
 */
#include "autopilot.h"

#include <cmath>

#include "enemies/enemy.h"
#include "gameflow/game_controller.h"
#include "gameflow/game_ui.h"
#include "gameflow/ui_controller.h"
#include "persistence/spell_charges.h"
#include "platform/scene/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/joystick.h"
#include "player/hx_player.h"
#include "widgets/hx_slider.h"
#include "world/food.h"
#include "world/mushroom.h"
#include "world/surprise_object.h"

namespace wk::app {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kBoundary = 250.0f;  // the walls stand at 300

// Joystick turn towards a world direction: full turn beyond 45 degrees off.
float TurnTowards(const Transform& t, Vector3 direction) {
  Vector3 f = t.forward();
  f.y = 0;
  direction.y = 0;
  // With a target straight above or on the spot there is no horizontal angle to measure; 0 means
  // straight on.
  if (direction.sqrMagnitude() < 1e-4f || f.sqrMagnitude() < 1e-4f) return 0.0f;
  float angle = Vector3::Angle(f, direction);
  float side = Vector3::Cross(f, direction).y >= 0 ? 1.0f : -1.0f;
  // 30 degrees off gives 30/45, about 0.67; 90 degrees is cut to 1.
  return std::clamp(side * angle / 45.0f, -1.0f, 1.0f);
}

}  // namespace

void Autopilot::Tick(Engine& engine) {
  RunServices* run = sceneRun_.Get(engine);
  GameController* gc = run ? run->game.get() : nullptr;
  if (!gc) return;
  run_ = run;
  if (!startsRun_ && !run->player) return;  // until the run it plays has begun
  if (startsRun_ && !start_.started()) {
    if (start_.Tick(engine, *run)) activity_ = "starting";
    return;
  }
  HxPlayer* player = run->player.get();
  Look(engine);
  CountKills();
  deaths_.Tick(engine, *run);
  if (!player || player->IsDead() || gc->isSliderEmptyCalled) {
    if (player) activity_ = "dead";
    // Replaces the last steering, since no later step runs in this state.
    if (gc->joystick) gc->joystick->SetVirtualInput({0, 0});
    return;
  }
  if (!gc->CanInteract()) return;
  if (Unstick(*player)) return;
  if (!Survive(*player)) Drive(*player);
}

// Handles the edge first, then lack of progress. Once past kBoundary the creature heads for the
// origin for 6 s, even after it is back inside, so it does not flicker between two goals at the
// line; if it is still outside when the time is up, another 6 s begin. Getting unstuck returns
// false, because it merely changes the goal and leaves the steering to the later steps.
bool Autopilot::Unstick(HxPlayer& player) {
  Transform& t = player.transform();
  const Vector3 here = t.position();
  if (player.isOnWater) swimming_ += kFrame;
  // Near the boundary walls: back towards the middle of the world for a while.
  if (returning_ > 0.0 || std::max(std::fabs(here.x), std::fabs(here.z)) > kBoundary) {
    if (returning_ <= 0.0) returning_ = 6.0;
    returning_ -= kFrame;
    activity_ = "turning back from the edge";
    Steer(player, Vector3{0, 0, 0} - here, 1.0f);
    return true;
  }
  // Trying to move but going nowhere (a tree, a rock, a steep bank): jump and turn away.
  if (!wantsToMove_ || Vector3::Distance(here, lastPosition_) > 0.5f) {
    lastPosition_ = here;
    sinceProgress_ = 0.0;
    return false;
  }
  sinceProgress_ += kFrame;
  if (sinceProgress_ < 2.5 || !player.IsCameraRotationComplete()) return false;
  if (player.IsGrounded()) {
    player.Jump();
    ++jumps_;
  }
  // Takes effect when Survive declines the frame, because Drive is what follows heading_. Clearing
  // sinceProgress_ gives the new direction another 2.5 s before the next attempt.
  heading_ = -t.forward();
  goal_ = Goal::kWander;
  goalLeft_ = 3.0;
  sinceProgress_ = 0.0;
  return false;
}

// Refills the lists with live, active components. The raw pointers are meant for this tick alone;
// water is kept across ticks and is therefore held through Ref.
void Autopilot::Look(Engine& engine) {
  auto gather = [](const auto& all, auto& out) {
    out.clear();
    for (auto* c : all) {
      if (!c->IsDestroying() && !c->gameObject().IsDestroying() && c->gameObject().activeInHierarchy()) out.push_back(c);
    }
  };
  gather(engine.ComponentsOfType<Enemy>(), sight_.enemies);
  gather(engine.ComponentsOfType<Food>(), sight_.food);
  gather(engine.ComponentsOfType<Mushroom>(), sight_.mushrooms);
  gather(engine.ComponentsOfType<SurpriseObject>(), sight_.boxes);
  if (sight_.waterScene != engine.scenes().loadCount()) {
    sight_.waterScene = engine.scenes().loadCount();
    sight_.water.clear();
    for (GameObject* w : engine.FindGameObjectsWithTag("Water")) sight_.water.emplace_back(w);
  }
}

// A body is seen on many ticks but must count once, so counted_ remembers it for as long as it
// stays dead, even when it drops out of sight_. The cause of death is not checked.
void Autopilot::CountKills() {
  for (Enemy* e : sight_.enemies) {
    if (!e->IsDead()) continue;
    bool seen = false;
    for (const Ref<Enemy>& r : counted_) seen = seen || r.get() == e;
    if (!seen) {
      counted_.push_back(Ref<Enemy>(e));
      ++kills_;
    }
  }
  // Forget enemies that are gone for good, or back in the pool: placed again, they die again.
  std::erase_if(counted_, [](const Ref<Enemy>& r) { return !r || !r->IsDead(); });
}

Enemy* Autopilot::NearestLivingEnemy(Vector3 from, float within) const {
  Enemy* best = nullptr;
  // Starting from the limit makes it exclusive: an enemy exactly `within` away is not chosen, and
  // with none nearer the result is null.
  float bestDistance = within;
  for (Enemy* e : sight_.enemies) {
    if (e->IsDead() || e->IsFree()) continue;
    Vector3 at = e->transform().position();
    if (std::max(std::fabs(at.x), std::fabs(at.z)) > kBoundary) continue;  // past the edge: not worth it
    float d = Vector3::Distance(at, from);
    if (d < bestDistance) {
      bestDistance = d;
      best = e;
    }
  }
  return best;
}

bool Autopilot::CastOwnedSpell(GameUI& hud, HxPlayer& player) {
  // A draw of 0 goes on to cast; other draws leave the turn to a bite.
  if (rng_.RangeInt(0, 4) != 0) return false;
  const MagicType order[] = {MagicType::kFireball, MagicType::kLightening, MagicType::kIceBall, MagicType::kPlasma,
                             MagicType::kPoison, MagicType::kSuper, MagicType::kInvincibility, MagicType::kHealth};
  // The array order is the priority: the first type with a charge left is cast, so kHealth comes
  // up when none of the others can be used.
  for (MagicType t : order) {
    if (!run_ || !run_->spellCharges || run_->spellCharges->Count(t) <= 0) continue;
    if (t == MagicType::kInvincibility && player.isInvincible) continue;
    hud.MagicSpellPressed(t);
    ++casts_;
    return true;
  }
  return false;
}

void Autopilot::Steer(HxPlayer& player, Vector3 direction, float forward) {
  GameController* gc = run_ ? run_->game.get() : nullptr;
  if (!gc || !gc->joystick) return;
  // The joystick reports a drag only when the finger moves, as a real thumb always does a little.
  wobble_ = -wobble_;
  // Flipping the sign keeps successive inputs different even at the limit: a full turn of 1
  // alternates between 1 (clamped from 1.002) and 0.998.
  float turn = std::clamp(TurnTowards(player.transform(), direction) + wobble_, -1.0f, 1.0f);
  // The threshold keeps the 0.1 creep towards nearby food from being taken by Unstick for a
  // creature that is stuck.
  wantsToMove_ = forward > 0.2f;
  gc->joystick->SetVirtualInput({turn, std::max(forward, 0.0f)});
}

// The checks run in order of urgency and the first that applies takes the frame: eat, drink, flee,
// look for food, open a box, fight. A missing slider reads as full, so it triggers nothing.
bool Autopilot::Survive(HxPlayer& player) {
  GameUI* hud = run_ && run_->hud ? run_->hud->gameUI.get() : nullptr;
  if (!hud) return false;
  const Vector3 here = player.transform().position();
  const float hunger = hud->hungerSlider ? hud->hungerSlider->fill() : 1.0f;
  const float health = hud->healthSlider ? hud->healthSlider->fill() : 1.0f;
  sinceDrink_ += kFrame;
  sinceBite_ += kFrame;

  // Eating a body in reach: hold the eat button until the meal completes (about 2 s).
  const bool edible = player.eatingEnemy || player.eatingObject || player.eatingMushroom;
  // Once begun, the meal holds this branch whatever hunger and edible say, so that the button is
  // released below.
  if (eating_ > 0.0 || (hunger < 0.6f && edible && hud->IsEatButtonShown())) {
    if (eating_ == 0.0) hud->EatButtonPressed();
    eating_ += kFrame;
    activity_ = "eating";
    Steer(player, player.transform().forward(), 0.0f);
    if (!hud->isEatButtonPressed || eating_ > 2.5) {
      if (hud->isEatButtonPressed) hud->EatButtonReleased();
      // The hold can end early when the HUD's pressed flag drops: one cut off at 1.2 s is no meal,
      // one of 2 s is.
      if (eating_ > 1.9) ++meals_;
      eating_ = 0.0;
    }
    return true;
  }
  // Drinking at water now and then.
  if (drinking_ > 0.0 || (player.isOnWater && sinceDrink_ > 60.0)) {
    if (drinking_ == 0.0) hud->DrinkButtonPressed();
    drinking_ += kFrame;
    activity_ = "drinking";
    Steer(player, player.transform().forward(), 0.0f);
    if (drinking_ > 2.0) {
      hud->DrinkButtonReleased();
      drinking_ = 0.0;
      sinceDrink_ = 0.0;
      ++drinks_;
    }
    return true;
  }
  Enemy* target = NearestLivingEnemy(here, 70.0f);
  // A fight that is being lost: run away for a while.
  if (fleeing_ > 0.0 || (health < 0.3f && target && target->IsProvoked())) {
    // Flight lasts 8 s even if health recovers or the target drops out of range.
    if (fleeing_ <= 0.0) fleeing_ = 8.0;
    fleeing_ -= kFrame;
    activity_ = "fleeing";
    if (target) Steer(player, here - target->transform().position(), 1.0f);
    return true;
  }
  // Hungry: the nearest body, food or mushroom, whatever is closest.
  if (hunger < 0.6f) {
    Vector3 best;
    // Hunger widens the search: at 0.5 it reaches 90 units, at 0.3 it reaches 250.
    float bestDistance = hunger < 0.35f ? 250.0f : 90.0f;
    const char* what = nullptr;
    auto consider = [&](Vector3 at, const char* kind) {
      float d = Vector3::Distance(at, here);
      if (d < bestDistance) {
        bestDistance = d;
        best = at;
        what = kind;
      }
    };
    for (Enemy* e : sight_.enemies) {
      if (e->State() == Constants::kEnemyDead) consider(e->transform().position(), "going to a body");
    }
    for (Food* f : sight_.food) {
      // Food that is also an Enemy is left to the loop above, which accepts it only when dead.
      if (!f->isPicked() && !f->GetComponent<Enemy>()) consider(f->transform().position(), "going to food");
    }
    for (Mushroom* m : sight_.mushrooms) {
      if (!m->isEaten()) consider(m->transform().position(), "going to a mushroom");
    }
    if (what) {
      activity_ = what;
      Vector3 to = best - here;
      Steer(player, to, bestDistance > 4.0f ? 0.7f : 0.1f);
      return true;
    }
  }
  // A question-mark box in sight is worth a detour when nothing is hunting it.
  if (!target || Vector3::Distance(target->transform().position(), here) > 40.0f) {
    // Takes the first uncollected box within 90 units in list order, not the nearest.
    for (SurpriseObject* box : sight_.boxes) {
      if (box->isCollected) continue;
      Vector3 to = box->transform().position() - here;
      if (to.magnitude() > 90.0f) continue;
      activity_ = "opening a surprise box";
      Steer(player, to, 1.0f);
      return true;
    }
  }
  if (!target) return false;
  Vector3 to = target->transform().position() - here;
  // Closing in stops at 80 percent of the radius, 4 units for a radius of 5, which leaves a margin
  // if the target shifts.
  float reach = player.tuning.attackRadius * 0.8f;
  if (to.magnitude() > reach) {
    activity_ = "hunting";
    // Close by but well off to the side, it is faced on the spot: running on would only circle it.
    const bool aside = to.magnitude() < 12.0f && std::fabs(TurnTowards(player.transform(), to)) >= 1.0f;
    Steer(player, to, aside ? 0.0f : 1.0f);
    return true;
  }
  activity_ = "biting";
  Steer(player, to, 0.0f);
  if (sinceBite_ > 0.6 && player.State() != Constants::kPlayerAttacking) {
    // A spell it owns now and then, through its HUD button; otherwise a bite.
    if (!CastOwnedSpell(*hud, player)) player.Attack();
    sinceBite_ = 0.0;
  }
  return true;
}

// Without active water it returns `from`. Drive then gets a zero direction, which TurnTowards
// answers with 0, and the creature runs straight on.
Vector3 Autopilot::NearestWater(Vector3 from) const {
  Vector3 best;
  float bestDistance = INFINITY;
  for (const Ref<GameObject>& ref : sight_.water) {
    const GameObject* w = ref.get();
    if (!w || !w->activeInHierarchy()) continue;
    float d = Vector3::Distance(w->transform().position(), from);
    if (d < bestDistance) {
      bestDistance = d;
      best = w->transform().position();
    }
  }
  return std::isfinite(bestDistance) ? best : from;
}

void Autopilot::ChooseGoal(HxPlayer& player) {
  // Asks the player rather than goal_, because Unstick can replace a double run's goal while the
  // run itself is still on.
  if (player.isDoubleRun) player.EndDoubleRun();
  int pick = rng_.RangeInt(0, 10);
  if (pick < 3) {
    goal_ = Goal::kWander;
    goalLeft_ = rng_.RangeFloat(4, 8);
  } else if (pick < 6) {
    goal_ = Goal::kRun;
    goalLeft_ = rng_.RangeFloat(4, 10);
  } else if (pick < 8) {
    goal_ = Goal::kDoubleRun;
    goalLeft_ = rng_.RangeFloat(2, 4);
    player.StartDoubleRun();
    ++doubleRuns_;
  } else {
    goal_ = Goal::kToWater;
    goalLeft_ = 40;
  }
  float yaw = rng_.RangeFloat(0.0f, 360.0f);
  heading_ = Quaternion::Euler(0, yaw, 0) * Vector3::forward();
}

void Autopilot::Drive(HxPlayer& player) {
  Transform& t = player.transform();
  const Vector3 here = t.position();

  // Counts down only in frames that reach Drive, so a goal interrupted by a fight resumes with its
  // time intact. It starts at 0, which makes the first call choose a goal.
  goalLeft_ -= kFrame;
  if (goalLeft_ <= 0.0) ChooseGoal(player);

  // Now and then a jump for the joy of it.
  if (rng_.RangeInt(0, 600) == 0 && player.IsGrounded()) {
    player.Jump();
    ++jumps_;
  }

  Vector3 direction = heading_;
  float forward = 0.6f;
  switch (goal_) {
    case Goal::kWander:
      forward = 0.3f;  // a walk
      activity_ = "walking";
      break;
    case Goal::kRun:
      forward = 1.0f;
      activity_ = "running";
      break;
    case Goal::kDoubleRun:
      forward = 1.0f;
      activity_ = "double-running";
      break;
    case Goal::kToWater:
      direction = NearestWater(here) - here;
      forward = 1.0f;
      activity_ = player.isOnWater ? "swimming" : "heading for water";
      // The goal allows 40 s to get there; on arrival the rest is cut to 6 s, and a shorter rest
      // is left alone.
      if (player.isOnWater && goalLeft_ > 6.0) goalLeft_ = 6.0;  // swim a while, then go on
      break;
    case Goal::kTurn:
      break;
  }
  Steer(player, direction, forward);
}

}  // namespace wk::app
