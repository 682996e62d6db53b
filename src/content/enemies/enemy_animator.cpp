/*
 * Builds an enemy's animation state machine from its record. One list of names supplies the
 * triggers and the transitions, so firing a name blends to the state of that name from wherever
 * the enemy is.
 */
#include "content/enemies/enemy_animator.h"

#include <string>
#include <vector>

namespace wk::content {

namespace {
constexpr float kBlend = 0.1f;
}

std::shared_ptr<AnimatorController> BuildEnemyAnimator(const EnemySpec& record) {
  auto c = std::make_shared<AnimatorController>(std::string("Enemy_") + record.name);
  const bool swims = record.tuning.type == Constants::kEnemyWater;
  const bool hasDeath = record.death != EnemyDeath::kEffect;
  // Names added here need a matching AddState below under the same condition, or a transition
  // would lead to a state that does not exist.
  std::vector<std::string> states = {"Idle", "Run"};
  if (swims) states.push_back("Swim");
  states.push_back("Attack");
  if (hasDeath) states.push_back("Dead");
  for (const std::string& s : states) c->AddTrigger(s);

  c->AddState({.name = "Idle", .length = 2.0f, .loop = true});
  c->AddState({.name = "Run", .length = record.runCycleSeconds, .loop = true});
  if (swims) c->AddState({.name = "Swim", .length = record.runCycleSeconds * 1.3f, .loop = true});
  // Attack loops, so Throw is sent on each pass: every 0.7 seconds for the wolf, first at 0.35.
  c->AddState({.name = "Attack", .length = record.attackSeconds, .loop = true, .events = {{0.5f, "Throw"}}});
  if (hasDeath) c->AddState({.name = "Dead", .length = record.deathSeconds, .events = {{0.95f, "DeathComplete"}}});
  for (const std::string& s : states) {
    c->AddAnyStateTransition({.destination = s, .conditions = {AnimatorCondition::Trigger(s)}, .duration = kBlend});
  }
  return c;
}

}  // namespace wk::content
