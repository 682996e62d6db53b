/*
 * Runs a layered state machine described by a shared controller. The controller holds the states,
 * transitions and parameter definitions; this component holds the parameter values and each
 * layer's current and next playback, which Rebind rebuilds together. Update moves every layer,
 * completes finished cross-fades, looks for a transition to start and relays the passed events
 * after the last layer. Parameter setters only store values for the next Update to test, while
 * Play and CrossFade change a layer's playback at once.
 */
#include "platform/animation/animator.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/animation/animation_event_relay.h"
#include "platform/animation/animation_event_window.h"
#include "platform/animation/animation_system.h"
#include "platform/scene/engine.h"

namespace wk {
namespace {
constexpr double kEpsilon = 1e-9;
using Type = AnimatorParameterType;
}  // namespace

// ---- Controller and parameters ---------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  Rebind();
}

// Puts the parameters back to their defaults and each layer into its default state. Values are
// pushed in the controller's parameter order because the index FindParameter returns is used for
// both lists. Without a controller both lists stay empty, so layerCount is 0 and lookups fail. The
// animator's speed is not reset.
void Animator::Rebind() {
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters()) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset, whatever its defaultBool says.
    v.b = p.type == Type::kBool && p.defaultBool;
    values_.push_back(v);
  }
  for (int i = 0; i < controller_->layerCount(); ++i) {
    LayerRuntime rt;
    rt.current.state = controller_->layer(i).defaultState;
    layers_.push_back(rt);
  }
}

// Returns -1 for an unknown name and also for a parameter of another type, so a mismatched setter
// changes nothing. Callers that accept a single type pass it twice.
int Animator::FindParameter(std::string_view name, Type type, Type alt) const {
  if (!controller_) return -1;
  const int index = controller_->FindParameter(name);
  if (index < 0) return -1;
  const Type t = controller_->parameters()[static_cast<size_t>(index)].type;
  return t == type || t == alt ? index : -1;
}

bool Animator::SetFloat(std::string_view name, float value) {
  const int i = FindParameter(name, Type::kFloat, Type::kFloat);
  if (i < 0 || !std::isfinite(value)) return false;
  values_[static_cast<size_t>(i)].f = value;
  return true;
}

bool Animator::SetInteger(std::string_view name, int value) {
  const int i = FindParameter(name, Type::kInt, Type::kInt);
  if (i < 0) return false;
  values_[static_cast<size_t>(i)].i = value;
  return true;
}

bool Animator::SetBool(std::string_view name, bool value) {
  const int i = FindParameter(name, Type::kBool, Type::kBool);
  if (i < 0) return false;
  values_[static_cast<size_t>(i)].b = value;
  return true;
}

bool Animator::SetTrigger(std::string_view name) {
  const int i = FindParameter(name, Type::kTrigger, Type::kTrigger);
  if (i < 0) return false;
  // Stays set until a transition that has it as a condition starts, or until ResetTrigger or
  // Rebind clears it.
  values_[static_cast<size_t>(i)].b = true;
  return true;
}

bool Animator::ResetTrigger(std::string_view name) {
  const int i = FindParameter(name, Type::kTrigger, Type::kTrigger);
  if (i < 0) return false;
  values_[static_cast<size_t>(i)].b = false;
  return true;
}

float Animator::GetFloat(std::string_view name) const {
  const int i = FindParameter(name, Type::kFloat, Type::kFloat);
  return i < 0 ? 0.0f : values_[static_cast<size_t>(i)].f;
}

int Animator::GetInteger(std::string_view name) const {
  const int i = FindParameter(name, Type::kInt, Type::kInt);
  return i < 0 ? 0 : values_[static_cast<size_t>(i)].i;
}

bool Animator::GetBool(std::string_view name) const {
  const int i = FindParameter(name, Type::kBool, Type::kTrigger);
  return i >= 0 && values_[static_cast<size_t>(i)].b;
}

bool Animator::HasParameter(std::string_view name) const { return controller_ && controller_->FindParameter(name) >= 0; }

// A speed of 0 is accepted and freezes the animator, since Update returns when its step is not
// above 0.
void Animator::set_speed(float speed) {
  if (!std::isfinite(speed) || speed < 0.0f) throw std::invalid_argument("animator speed must be finite and 0 or above");
  speed_ = speed;
}

// ---- State queries ---------------------------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(layers_.size()); }

// The range check the layer queries make before they index layers_; it gives nullptr without a
// controller.
const AnimatorLayer* Animator::LayerAt(int layer) const {
  if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
  return &controller_->layer(layer);
}

AnimatorStateInfo Animator::Describe(int layer, const Playback& p) const {
  AnimatorStateInfo info;
  const AnimatorLayer* l = LayerAt(layer);
  if (!l || p.state < 0) return info;
  const AnimatorState& s = l->states[static_cast<size_t>(p.state)];
  info.name = s.name;
  info.layerName = l->name;
  // Counts whole passes and is not wrapped: 2.25 is a quarter of the way through the third loop.
  info.normalizedTime = static_cast<float>(p.time);
  // Seconds one pass takes at the state's own speed: a 2 s state at speed 2 reports 1. At speed 0
  // the plain length avoids a division by zero.
  info.length = s.speed > 0.0f ? s.length / s.speed : s.length;
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!LayerAt(layer)) return {};
  return Describe(layer, layers_[static_cast<size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  if (!LayerAt(layer) || !layers_[static_cast<size_t>(layer)].inTransition) return {};
  return Describe(layer, layers_[static_cast<size_t>(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
  return LayerAt(layer) && layers_[static_cast<size_t>(layer)].inTransition;
}

bool Animator::HasState(int layer, std::string_view stateName) const {
  const AnimatorLayer* l = LayerAt(layer);
  return l && l->FindState(stateName) >= 0;
}

// ---- Direct control --------------------------------------------------------------------------

int Animator::ResolveLayer(std::string_view stateName, int layer) const {
  // A negative layer means a search, in which the lowest layer that has the state wins.
  if (layer >= 0) return HasState(layer, stateName) ? layer : -1;
  for (int i = 0; i < layerCount(); ++i) {
    if (HasState(i, stateName)) return i;
  }
  return -1;
}

bool Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const int l = ResolveLayer(stateName, layer);
  if (l < 0) return false;
  LayerRuntime& rt = layers_[static_cast<size_t>(l)];
  // A negative or non-finite start becomes 0. The final true marks the playback as just entered,
  // so an event exactly at the start position fires on the next update.
  rt.current = Playback{LayerAt(l)->FindState(stateName), std::isfinite(normalizedTime) && normalizedTime > 0.0f ? normalizedTime : 0.0, true};
  rt.inTransition = false;
  return true;
}

bool Animator::CrossFade(std::string_view stateName, float durationSeconds, int layer) {
  if (!std::isfinite(durationSeconds) || durationSeconds < 0.0f) {
    throw std::invalid_argument("cross-fade duration must be finite and 0 or above");
  }
  const int l = ResolveLayer(stateName, layer);
  if (l < 0) return false;
  Begin(layers_[static_cast<size_t>(l)], LayerAt(l)->FindState(stateName), durationSeconds, 0.0);
  return true;
}

// ---- Update ----------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
  if (!controller_) return;
  const double step = static_cast<double>(deltaTime) * speed_;
  // Also turns away a NaN step, which fails the comparison.
  if (!(step > 0.0)) return;
  passedEvents_.clear();
  // Layers run in index order and share the parameters, so a trigger used up by layer 0 is already
  // clear when layer 1 tests it.
  for (int i = 0; i < layerCount(); ++i) UpdateLayer(controller_->layer(i), layers_[static_cast<size_t>(i)], step);
  if (passedEvents_.empty()) return;

  // Receivers may set parameters, Play, swap the controller or destroy the object: hold the
  // controller the events point into and work on our own list.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  std::vector<const AnimationEvent*> events;
  events.swap(passedEvents_);
  for (const AnimationEvent* e : events) RelayAnimationEvent(gameObject(), *e);
  events.clear();
  if (passedEvents_.empty()) passedEvents_.swap(events);  // keep the capacity
}

void Animator::Advance(const AnimatorLayer& layer, Playback& p, double step) {
  const AnimatorState& s = layer.states[static_cast<size_t>(p.state)];
  // Turns seconds into passes: 0.1 s at state speed 2 over a length of 4 s moves the playback by
  // 0.05.
  const double d = step * s.speed / s.length;
  if (!(d > 0.0)) return;
  const double from = p.time;
  p.time = from + d;
  // The time of a state that does not loop runs on past 1, but kSingle confines its events to pass
  // 0.
  CollectPassedEvents(s.events, from, p.time, p.fresh, s.loop ? EventPassMode::kRepeat : EventPassMode::kSingle,
                      passedEvents_);
  p.fresh = false;
}

void Animator::UpdateLayer(const AnimatorLayer& layer, LayerRuntime& rt, double step) {
  if (rt.current.state < 0) return;
  // Saved before Advance overwrites them, because exit times are tested against the same window
  // the events were.
  double from = rt.current.time;
  bool fresh = rt.current.fresh;
  Advance(layer, rt.current, step);
  if (rt.inTransition) {
    const double nextFrom = rt.next.time;
    const bool nextFresh = rt.next.fresh;
    Advance(layer, rt.next, step);
    rt.transitionElapsed += step;
    // No transition is looked for while a cross-fade runs; only Play, CrossFade or Rebind can cut
    // it short.
    if (rt.transitionElapsed + kEpsilon < rt.transitionDuration) return;
    rt.current = rt.next;
    rt.inTransition = false;
    // The state just arrived in has already moved during this step, so its own window replaces
    // that of the state it came from.
    from = nextFrom;
    fresh = nextFresh;
  }
  // At most one transition starts per layer and update, so a chain of zero-length transitions
  // takes one update for each link.
  TryStartTransition(layer, rt, from, fresh);
}

// All conditions must hold, and then the exit time must be met if there is one. A transition with
// neither starts at once.
bool Animator::CanStart(const CompiledTransition& t, const AnimatorState& source, double from, double to,
                        bool fresh) const {
  for (size_t i = 0; i < t.conditionParams.size(); ++i) {
    const AnimatorCondition& c = t.settings.conditions[i];
    const ParameterValue& v = values_[static_cast<size_t>(t.conditionParams[i])];
    const Type type = controller_->parameters()[static_cast<size_t>(t.conditionParams[i])].type;
    // Integers are compared as doubles, which hold every int32_t exactly; kIf and kIfNot read v.b
    // instead.
    const double value = type == Type::kFloat ? v.f : v.i;
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::kIf: holds = v.b; break;
      case AnimatorConditionMode::kIfNot: holds = !v.b; break;
      case AnimatorConditionMode::kGreater: holds = value > c.threshold; break;
      case AnimatorConditionMode::kLess: holds = value < c.threshold; break;
      case AnimatorConditionMode::kEquals: holds = value == c.threshold; break;
      case AnimatorConditionMode::kNotEqual: holds = value != c.threshold; break;
    }
    if (!holds) return false;
  }
  if (!t.settings.hasExitTime) return true;
  // In a looping state an exit time below 1 comes round in every pass but counts only in the step
  // that crosses it: with 0.75, a step from 1.7 to 1.8 qualifies, while a condition met at 1.9
  // waits for 2.75. An exit time such as 2.5 is measured on the total instead and stays met from
  // then on.
  if (source.loop && t.settings.exitTime < 1.0f) return CrossesPassPoint(t.settings.exitTime, from, to, fresh, true);
  return to + kEpsilon >= t.settings.exitTime;
}

bool Animator::TryStartTransition(const AnimatorLayer& layer, LayerRuntime& rt, double from, bool fresh) {
  const int current = rt.current.state;
  const AnimatorState& source = layer.states[static_cast<size_t>(current)];
  const CompiledTransition* chosen = nullptr;
  // Any-state transitions go before the state's own, and within each list the first that can start
  // wins.
  for (const CompiledTransition& t : layer.anyStateTransitions) {
    // Without this, a condition that stays true would restart the state it leads to again and
    // again.
    if (t.destination == current && !t.settings.canTransitionToSelf) continue;
    if (CanStart(t, source, from, rt.current.time, fresh)) {
      chosen = &t;
      break;
    }
  }
  if (!chosen) {
    for (const CompiledTransition& t : layer.transitions[static_cast<size_t>(current)]) {
      if (CanStart(t, source, from, rt.current.time, fresh)) {
        chosen = &t;
        break;
      }
    }
  }
  if (!chosen) return false;
  // Only the chosen transition uses up its triggers; those that other transitions wait for stay
  // set.
  for (int p : chosen->conditionParams) {
    if (controller_->parameters()[static_cast<size_t>(p)].type == Type::kTrigger) values_[static_cast<size_t>(p)].b = false;
  }
  Begin(rt, chosen->destination, chosen->settings.duration, chosen->settings.offset);
  return true;
}

void Animator::Begin(LayerRuntime& rt, int destination, double duration, double offset) {
  const Playback target{destination, offset, true};
  if (duration <= 0.0) {
    rt.current = target;
    rt.inTransition = false;
    return;
  }
  // The current state plays on beneath the fade. If another fade was running, its target is
  // dropped and the new one starts from the current state.
  rt.next = target;
  rt.inTransition = true;
  rt.transitionElapsed = 0.0;
  // Measured against steps already scaled by the animator's speed: at speed 2, a fade of 0.5 s is
  // over after 0.25 s of frame time.
  rt.transitionDuration = duration;
}

// ---- Lifecycle -------------------------------------------------------------------------------

void Animator::OnEnable() { AnimationSystem::Ensure(engine()).Add(*this); }

void Animator::OnDisable() {
  if (auto* system = engine().GetSystem<AnimationSystem>()) system->Remove(*this);
  // Parameter values are reset along with the states, so unless the flag is set, enabling again
  // starts from the controller's defaults.
  if (!keepAnimatorStateOnDisable) Rebind();
}

}  // namespace wk
