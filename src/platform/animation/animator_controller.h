#pragma once
// AnimatorController: the shared description of how a model animates — parameters, layers,
// states and transitions — built once by content and registered in the resources by path:
//
//   auto c = std::make_shared<AnimatorController>("Creature");
//   c->AddFloat("SpeedY");
//   c->AddTrigger("Attack");
//   c->AddState({.name = "Idle", .length = 2.0f, .loop = true});
//   c->AddState({.name = "Attack", .length = 0.8f, .events = {{0.95f, "AttackComplete"}}});
//   c->AddTransition("Idle", {.destination = "Attack", .conditions = {AnimatorCondition::Trigger("Attack")}});
//   c->AddTransition("Attack", {.destination = "Idle", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.1f});
//   engine.resources().RegisterAsset<AnimatorController>("Animators/Creature", c);
//
// Every builder call checks its input and throws std::invalid_argument with the reason (unknown
// state or parameter, duplicate name, a condition mode the parameter's type does not take, a
// length that is not above 0, …); a failed call leaves the controller unchanged. Parameters and
// states must exist before the transitions that name them. The first state added to a layer is
// its default state until SetDefaultState says otherwise. Layer 0 ("Base Layer") always exists.
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animator_layer.h"
#include "platform/animation/animator_parameter.h"

namespace wk {

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "");

  const std::string& name() const { return name_; }

  void AddParameter(AnimatorParameter parameter);
  void AddFloat(std::string name, float defaultValue = 0.0f);
  void AddInt(std::string name, int defaultValue = 0);
  void AddBool(std::string name, bool defaultValue = false);
  void AddTrigger(std::string name);
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int FindParameter(std::string_view name) const;  // -1 when absent

  int AddLayer(std::string name);  // returns its index
  int layerCount() const { return static_cast<int>(layers_.size()); }
  const AnimatorLayer& layer(int index) const;

  void AddState(AnimatorState state, int layer = 0);
  void SetDefaultState(std::string_view stateName, int layer = 0);
  void AddTransition(std::string_view from, AnimatorTransition transition, int layer = 0);
  void AddAnyStateTransition(AnimatorTransition transition, int layer = 0);

 private:
  AnimatorLayer& MutableLayer(int index);
  CompiledTransition Compile(const AnimatorLayer& layer, AnimatorTransition transition) const;
  void CheckNewParameterName(const std::string& name) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
};

}  // namespace wk
