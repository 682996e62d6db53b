/*
 * Builds the shared description that animators play, checking each addition as it is made.
 * Parameters, layers and states are appended to vectors, and a transition is then compiled against
 * them, so the names it uses become indices into those vectors. Nothing here removes or reorders
 * entries, which keeps stored indices valid for the controller's life. Each builder finishes its
 * checks before it touches the stored vectors, so a rejected call leaves no partial entry behind.
 */
#include "platform/animation/animator_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wk {
namespace {

// Does not return, so callers use an index straight after testing it, with no else branch.
[[noreturn]] void Fail(const std::string& controller, const std::string& what) {
  throw std::invalid_argument("animator controller '" + controller + "': " + what);
}

// Compile asks this for each condition, so a mismatched mode is refused while building.
bool ModeFitsType(AnimatorConditionMode mode, AnimatorParameterType type) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::kFloat: return mode == M::kGreater || mode == M::kLess;
    case AnimatorParameterType::kInt:
      return mode == M::kGreater || mode == M::kLess || mode == M::kEquals || mode == M::kNotEqual;
    case AnimatorParameterType::kBool: return mode == M::kIf || mode == M::kIfNot;
    case AnimatorParameterType::kTrigger: return mode == M::kIf;
  }
  // Reached only by a type value outside the enum, which then accepts no mode.
  return false;
}

}  // namespace

// The base layer is created here so that the builders' default layer index 0 is valid at once. Its
// name is therefore taken: AddLayer("Base Layer") fails as a duplicate.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  AnimatorLayer base;
  base.name = "Base Layer";
  layers_.push_back(std::move(base));
}

void AnimatorController::CheckNewParameterName(const std::string& name) const {
  if (name.empty()) Fail(name_, "a parameter needs a name");
  if (FindParameter(name) >= 0) Fail(name_, "parameter '" + name + "' exists already");
}

// The typed helpers below all end here, so these checks also cover parameters passed in directly.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
  CheckNewParameterName(parameter.name);
  if (parameter.type == AnimatorParameterType::kFloat && !std::isfinite(parameter.defaultFloat)) {
    Fail(name_, "parameter '" + parameter.name + "' needs a finite default");
  }
  // A caller may hand in a trigger with defaultBool set; clearing it keeps the rule that triggers
  // start unset.
  if (parameter.type == AnimatorParameterType::kTrigger) parameter.defaultBool = false;
  parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::kFloat};
  p.defaultFloat = defaultValue;
  AddParameter(std::move(p));
}

void AnimatorController::AddInt(std::string name, int defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::kInt};
  p.defaultInt = defaultValue;
  AddParameter(std::move(p));
}

void AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::kBool};
  p.defaultBool = defaultValue;
  AddParameter(std::move(p));
}

void AnimatorController::AddTrigger(std::string name) {
  AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::kTrigger});
}

// A linear search whose result is the index that transitions store; names are unique, so at most
// one entry matches.
int AnimatorController::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::AddLayer(std::string name) {
  if (name.empty()) Fail(name_, "a layer needs a name");
  for (const AnimatorLayer& l : layers_) {
    if (l.name == name) Fail(name_, "layer '" + name + "' exists already");
  }
  AnimatorLayer layer;
  layer.name = std::move(name);
  layers_.push_back(std::move(layer));
  // The base layer holds index 0, so the first layer added returns 1.
  return layerCount() - 1;
}

// Throws std::out_of_range, unlike the builders' std::invalid_argument. The reference points into
// layers_, so a later AddLayer may invalidate it when the vector grows.
const AnimatorLayer& AnimatorController::layer(int index) const {
  if (index < 0 || index >= layerCount()) throw std::out_of_range("animator controller '" + name_ + "': no layer " + std::to_string(index));
  return layers_[static_cast<size_t>(index)];
}

AnimatorLayer& AnimatorController::MutableLayer(int index) {
  if (index < 0 || index >= layerCount()) Fail(name_, "no layer " + std::to_string(index));
  return layers_[static_cast<size_t>(index)];
}

void AnimatorController::AddState(AnimatorState state, int layerIndex) {
  AnimatorLayer& layer = MutableLayer(layerIndex);
  if (state.name.empty()) Fail(name_, "a state needs a name");
  if (layer.FindState(state.name) >= 0) Fail(name_, "state '" + state.name + "' exists already in " + layer.name);
  // Playback divides by the length, so zero must not get through; a speed of 0 is allowed below.
  if (!std::isfinite(state.length) || state.length <= 0.0f) Fail(name_, "state '" + state.name + "' needs a length above 0");
  if (!std::isfinite(state.speed) || state.speed < 0.0f) Fail(name_, "state '" + state.name + "' needs a speed of 0 or above");
  for (const AnimationEvent& e : state.events) {
    if (e.functionName.empty()) Fail(name_, "an event of state '" + state.name + "' has no function name");
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(e.normalizedTime >= 0.0f && e.normalizedTime <= 1.0f)) {
      Fail(name_, "event '" + e.functionName + "' of state '" + state.name + "' is not within 0 … 1");
    }
  }
  // Events end up in time order whatever order they were listed in. The sort is stable, so two
  // events at 0.5 keep their listed order.
  std::stable_sort(state.events.begin(), state.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.normalizedTime < b.normalizedTime; });
  layer.states.push_back(std::move(state));
  // Keeps transitions the same size as states: the state at index 2 has its outgoing list at
  // transitions[2], which AddTransition indexes without a further check.
  layer.transitions.emplace_back();
  // Only the first state finds -1 here and sets the default to 0; later states leave it alone.
  if (layer.defaultState < 0) layer.defaultState = static_cast<int>(layer.states.size()) - 1;
}

void AnimatorController::SetDefaultState(std::string_view stateName, int layerIndex) {
  AnimatorLayer& layer = MutableLayer(layerIndex);
  const int index = layer.FindState(stateName);
  if (index < 0) Fail(name_, "no state '" + std::string(stateName) + "' in " + layer.name);
  layer.defaultState = index;
}

// Resolves names within the given layer only, so a transition cannot lead to another layer. It
// works on its own copy and returns the result, leaving the controller untouched if a check fails.
CompiledTransition AnimatorController::Compile(const AnimatorLayer& layer, AnimatorTransition t) const {
  CompiledTransition out;
  out.destination = layer.FindState(t.destination);
  if (out.destination < 0) Fail(name_, "transition to unknown state '" + t.destination + "' in " + layer.name);
  if (!t.hasExitTime && t.conditions.empty()) {
    Fail(name_, "transition to '" + t.destination + "' needs an exit time or a condition");
  }
  // The exit time is checked only when it is in use. Values above 1 are accepted: 2.5 means
  // halfway through the third pass.
  if (t.hasExitTime && !(std::isfinite(t.exitTime) && t.exitTime >= 0.0f)) {
    Fail(name_, "transition to '" + t.destination + "' needs an exit time of 0 or above");
  }
  if (!(std::isfinite(t.duration) && t.duration >= 0.0f)) {
    Fail(name_, "transition to '" + t.destination + "' needs a duration of 0 or above");
  }
  if (!(t.offset >= 0.0f && t.offset <= 1.0f)) Fail(name_, "transition to '" + t.destination + "' needs an offset within 0 … 1");
  for (const AnimatorCondition& c : t.conditions) {
    const int p = FindParameter(c.parameter);
    if (p < 0) Fail(name_, "transition to '" + t.destination + "' names unknown parameter '" + c.parameter + "'");
    if (!ModeFitsType(c.mode, parameters_[static_cast<size_t>(p)].type)) {
      Fail(name_, "transition to '" + t.destination + "': parameter '" + c.parameter + "' does not take that condition");
    }
    if (!std::isfinite(c.threshold)) Fail(name_, "transition to '" + t.destination + "' has a threshold that is not finite");
    // Pushed once per condition in the same order, so conditionParams[i] belongs to
    // settings.conditions[i].
    out.conditionParams.push_back(p);
  }
  // Moved last because the checks and messages above still read t.
  out.settings = std::move(t);
  return out;
}

void AnimatorController::AddTransition(std::string_view from, AnimatorTransition transition, int layerIndex) {
  AnimatorLayer& layer = MutableLayer(layerIndex);
  const int source = layer.FindState(from);
  if (source < 0) Fail(name_, "transition from unknown state '" + std::string(from) + "' in " + layer.name);
  // Compiled before the push, so a throw leaves the state's list as it was. Appending matters,
  // since list order decides which transition is tried first.
  CompiledTransition compiled = Compile(layer, std::move(transition));
  layer.transitions[static_cast<size_t>(source)].push_back(std::move(compiled));
}

void AnimatorController::AddAnyStateTransition(AnimatorTransition transition, int layerIndex) {
  AnimatorLayer& layer = MutableLayer(layerIndex);
  CompiledTransition compiled = Compile(layer, std::move(transition));
  layer.anyStateTransitions.push_back(std::move(compiled));
}

}  // namespace wk
