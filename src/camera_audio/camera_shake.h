#pragma once
// CameraShake: shakes the camera by firing the shake animation's trigger.
#include "platform/scene/behaviour.h"

namespace wk {

class Animator;

class CameraShake : public Behaviour {
 public:
  static constexpr const char* kShakeTrigger = "CameraShakeTrigger";

  Ref<Animator> CamerShakeAnimator;

  void ShakeCamera();
};

}  // namespace wk
