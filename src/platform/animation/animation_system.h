#pragma once
// AnimationSystem: advances the animators and legacy Animation players of one engine, once per
// frame in the systems' late frame (after LateUpdate, before the destroy queue). Components add
// themselves while active and enabled; the first one creates the system if the host has not.
// Players enabled while the system runs (by an animation event, say) start with the next frame.
#include <vector>

#include "platform/scene/engine_system.h"
#include "platform/scene/object.h"

namespace wk {

class Animation;
class Animator;
class Engine;

class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine& engine) : engine_(engine) {}

  // The engine's animation system, created on first use.
  static AnimationSystem& Ensure(Engine& engine);

  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Add(Animation& animation);
  void Remove(Animation& animation);

  void OnLateFrame() override;

 private:
  Engine& engine_;
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<Animation>> animations_;
  std::vector<Ref<Animator>> animatorPass_;  // reused snapshot of animators_
  std::vector<Ref<Animation>> animationPass_;
};

}  // namespace wk
