#pragma once
// RagdollSwitcher: the bones of a model's ragdoll. Off, every collider below it is disabled and
// every body kinematic (the bones follow the animated model and touch nothing); on, the colliders
// collide and the bodies fall, woken at once.
#include "platform/scene/component.h"

namespace wk {

class RagdollSwitcher : public Component {
 public:
  void EnableRagdoll(bool enable);
  bool isRagdollOn() const { return isOn_; }

 private:
  bool isOn_ = false;
};

}  // namespace wk
