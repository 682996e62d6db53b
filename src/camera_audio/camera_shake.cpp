/*
 * Sets the animator's shake trigger; without an animator, nothing happens.
 */
#include "camera_audio/camera_shake.h"

#include "platform/animation/animator.h"

namespace wk {

void CameraShake::ShakeCamera() {
  if (CamerShakeAnimator) CamerShakeAnimator->SetTrigger(kShakeTrigger);
}

}  // namespace wk
