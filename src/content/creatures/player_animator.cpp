/*
 * Builds the animation state machine of a player creature from its record. Parameters and states
 * go in first, and then the transitions that refer to them by name. Triggers start actions from
 * any state, while SpeedY and the water and air flags move the creature between standing, walking,
 * running, swimming and flying. A one-shot action falls back to Idle, and from there the
 * locomotion transitions pick the fitting state again.
 */
#include "content/creatures/player_animator.h"

#include <string>

namespace wk::content {
namespace {

using C = AnimatorCondition;

constexpr float kBlend = 0.1f;
constexpr float kWalkFrom = 0.5f;   // forward value where the walk cycle starts
// Just under 4, so a forward value of 4 passes the Greater test while 3.9 drops a running creature
// back to Walk.
constexpr float kRunFrom = 3.99f;   // and where the run cycle takes over

void AddParameters(AnimatorController& c) {
  for (const char* f : {"SpeedY", "SpeedX"}) c.AddFloat(f);
  for (const char* b : {"IsInWater", "IsInAir", "IsDead"}) c.AddBool(b);
  for (const char* t : {"Idle", "InAir", "GotHit", "Jump", "Attack", "Attack2", "Eat", "Howl", "JumpAndPlay", "Dead",
                        "BreathFire"}) {
    c.AddTrigger(t);
  }
}

// Event times are fractions of the state's length: Howl lasts 2 seconds and its event is set at
// 0.95, so HowlComplete comes after 1.9 seconds.
void AddStates(AnimatorController& c, const CreatureSpec& s) {
  c.AddState({.name = "Idle", .length = 2.0f, .loop = true});
  c.AddState({.name = "Walk", .length = s.walkCycleSeconds, .loop = true});
  c.AddState({.name = "Run", .length = s.runCycleSeconds, .loop = true});
  c.AddState({.name = "Swim", .length = 1.2f, .loop = true});
  c.AddState({.name = "Fly", .length = 1.0f, .loop = true});
  // A jump lasts longer than the flight of the jump impulse, so landing ends it first.
  c.AddState({.name = "Jump", .length = 1.6f, .events = {{0.95f, "JumpComplete"}}});
  // With a biteSeconds of 0.8, Throw comes at 0.4 seconds and AttackComplete at 0.76, so changing
  // the record's value moves both events with the clip.
  c.AddState({.name = "Attack", .length = s.biteSeconds, .events = {{0.5f, "Throw"}, {0.95f, "AttackComplete"}}});
  c.AddState({.name = "Attack2", .length = s.biteSeconds * 1.1f, .events = {{0.5f, "Throw"}, {0.95f, "AttackComplete"}}});
  // Eat loops and has no exit transition of its own, so it goes on past EatComplete until another
  // trigger, such as Idle, ends it.
  c.AddState({.name = "Eat", .length = 1.5f, .loop = true, .events = {{0.98f, "EatComplete"}}});
  c.AddState({.name = "Howl", .length = 2.0f, .events = {{0.95f, "HowlComplete"}}});
  c.AddState({.name = "GotHit", .length = 0.6f});
  c.AddState({.name = "Dead", .length = 1.6f, .events = {{0.95f, "DeathComplete"}}});
  c.AddState({.name = "BreathFire", .length = 1.5f, .events = {{0.9f, "FireBreathComplete"}}});
  c.AddState({.name = "JumpAndPlay", .length = 1.0f, .loop = true});
}

void AddActionTransitions(AnimatorController& c) {
  // This transition has no IsDead condition, so death still starts when the flag is set before the
  // trigger is handled.
  c.AddAnyStateTransition({.destination = "Dead", .conditions = {C::Trigger("Dead")}, .duration = kBlend});
  // Every other action waits while the creature is dead; "Idle" and "InAir" may restart their
  // own state so that their triggers never linger.
  const struct {
    const char* trigger;
    const char* state;
    bool toSelf;
  } actions[] = {
      {"GotHit", "GotHit", false}, {"Jump", "Jump", false},   {"Attack", "Attack", true},
      {"Attack2", "Attack2", true}, {"Eat", "Eat", false},     {"Howl", "Howl", false},
      {"BreathFire", "BreathFire", false}, {"JumpAndPlay", "JumpAndPlay", false},
      {"Idle", "Idle", true},       {"InAir", "Fly", true},
  };
  for (const auto& a : actions) {
    c.AddAnyStateTransition({.destination = a.state,
                             .conditions = {C::Trigger(a.trigger), C::IfNot("IsDead")},
                             .duration = kBlend,
                             .canTransitionToSelf = a.toSelf});
  }
  // An exit time of 1 lets the clip run to its end, after the completion events at 0.9 or 0.95.
  // Dead is left out so that the body stays down.
  for (const char* oneShot : {"Jump", "Attack", "Attack2", "Howl", "GotHit", "BreathFire"}) {
    c.AddTransition(oneShot, {.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f, .duration = kBlend});
  }
}

void AddLocomotion(AnimatorController& c) {
  auto to = [&c](const char* from, const char* dest, std::vector<AnimatorCondition> when) {
    c.AddTransition(from, {.destination = dest, .conditions = std::move(when), .duration = kBlend});
  };
  // Standing still in water leaves the creature in Idle, because swimming needs both the flag and
  // forward speed.
  for (const char* from : {"Idle", "Walk", "Run"}) {
    to(from, "Fly", {C::If("IsInAir")});
    to(from, "Swim", {C::If("IsInWater"), C::Greater("SpeedY", kWalkFrom)});
  }
  // At a SpeedY of 5 both this test and the Walk test below hold, so keep the stricter one first.
  to("Idle", "Run", {C::Greater("SpeedY", kRunFrom)});
  to("Idle", "Walk", {C::Greater("SpeedY", kWalkFrom)});
  to("Walk", "Run", {C::Greater("SpeedY", kRunFrom)});
  to("Walk", "Idle", {C::Less("SpeedY", kWalkFrom)});
  to("Run", "Idle", {C::Less("SpeedY", kWalkFrom)});
  to("Run", "Walk", {C::Less("SpeedY", kRunFrom)});
  // Swim needs two conditions to enter, so losing either one must end it; that takes two separate
  // transitions, since conditions within one transition must hold together.
  to("Swim", "Idle", {C::IfNot("IsInWater")});
  to("Swim", "Idle", {C::Less("SpeedY", kWalkFrom)});
  to("Fly", "Idle", {C::IfNot("IsInAir")});
}

}  // namespace

std::shared_ptr<AnimatorController> BuildPlayerAnimator(const CreatureSpec& record) {
  auto c = std::make_shared<AnimatorController>(std::string(ReskinGameTypeName(record.variant)) + "Player");
  AddParameters(*c);
  AddStates(*c, record);
  AddActionTransitions(*c);
  AddLocomotion(*c);
  return c;
}

}  // namespace wk::content
