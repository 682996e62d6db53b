#pragma once
// Animator: plays an AnimatorController on the object it sits on (a creature's `model`).
//
// When it advances. The AnimationSystem advances every active and enabled animator once per
// frame in the systems' late frame: after every Update, routine and LateUpdate of the frame,
// before the destroy queue. So parameters and triggers set anywhere in Update or LateUpdate
// act in the same frame, and LateUpdate still sees the state as the previous frame left it.
// It advances by the frame's scaled time × speed (`updateMode` kNormal: frozen at time scale 0)
// or by unscaled time × speed (kUnscaledTime, for menus shown at time scale 0). A disabled
// animator, or one on an inactive object, does not advance.
//
// One update, per layer:
//   1. the current state (and, during a transition, the destination too) advances by the
//      animator step × the state's speed / its length;
//   2. a running transition advances by the animator step; when it has lasted its duration
//      the destination becomes the current state;
//   3. if no transition is running, the first transition that may start does (any-state ones
//      first, then the current state's, each in the order added) and consumes its triggers;
//      a zero-length transition switches at once. At most one transition starts per update,
//      and a running transition is never interrupted: a trigger fired meanwhile waits for it
//      to end;
//   4. the events passed in step 1, of the current state and of a destination alike, are sent
//      after the whole update, in the order passed, to every behaviour on this object by name
//      (enabled or not, as SendMessage does).
// During a transition GetCurrentAnimatorStateInfo still reports the source state and
// GetNextAnimatorStateInfo the destination, until the update in which the transition ends.
//
// A step of zero (speed 0, or time scale 0 in kNormal mode) changes nothing: the animator is
// frozen and triggers wait.
//
// Parameters set through the wrong type, or that the controller lacks, change nothing (the
// setter returns false). Disabling the animator resets it to its default states and parameter
// values unless keepAnimatorStateOnDisable is set.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/animation/animator_state_info.h"
#include "platform/scene/component.h"

namespace wk {

enum class AnimatorUpdateMode { kNormal, kUnscaledTime };

class Animator : public Component {
 public:
  Animator() = default;
  explicit Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

  // Assigning a controller (or none) starts it afresh: default states, default values.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }

  bool SetFloat(std::string_view name, float value);
  bool SetInteger(std::string_view name, int value);
  bool SetBool(std::string_view name, bool value);
  bool SetTrigger(std::string_view name);
  bool ResetTrigger(std::string_view name);
  // 0 / false for a parameter the controller lacks or of another type (GetBool reads triggers too).
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  int layerCount() const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, std::string_view stateName) const;

  // Jumps to a state at once (no transition; a running one is dropped). Layer -1: the first
  // layer that has the state. False when there is no such state.
  bool Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
  // Starts a transition of `durationSeconds` to the state, replacing a running one.
  bool CrossFade(std::string_view stateName, float durationSeconds, int layer = -1);
  // Back to the default states and parameter values.
  void Rebind();

  // One update by `deltaTime` × speed (the AnimationSystem calls it; callable by hand).
  void Update(float deltaTime);

  float speed() const { return speed_; }
  void set_speed(float speed);  // 0 or above; throws std::invalid_argument otherwise

  AnimatorUpdateMode updateMode = AnimatorUpdateMode::kNormal;
  bool keepAnimatorStateOnDisable = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Playback {
    int state = -1;
    double time = 0.0;  // normalised
    bool fresh = true;  // entered and not yet advanced
  };
  struct LayerRuntime {
    Playback current;
    Playback next;
    bool inTransition = false;
    double transitionElapsed = 0.0;
    double transitionDuration = 0.0;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  // Index of the parameter of that name if its type is `type` (or `alt`), else -1.
  int FindParameter(std::string_view name, AnimatorParameterType type, AnimatorParameterType alt) const;
  const AnimatorLayer* LayerAt(int layer) const;
  int ResolveLayer(std::string_view stateName, int layer) const;
  AnimatorStateInfo Describe(int layer, const Playback& p) const;
  void Advance(const AnimatorLayer& layer, Playback& p, double step);
  void UpdateLayer(const AnimatorLayer& layer, LayerRuntime& rt, double step);
  bool TryStartTransition(const AnimatorLayer& layer, LayerRuntime& rt, double from, bool fresh);
  bool CanStart(const CompiledTransition& t, const AnimatorState& source, double from, double to, bool fresh) const;
  void Begin(LayerRuntime& rt, int destination, double duration, double offset);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<ParameterValue> values_;
  std::vector<LayerRuntime> layers_;
  std::vector<const AnimationEvent*> passedEvents_;
  float speed_ = 1.0f;
};

}  // namespace wk
