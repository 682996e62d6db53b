#pragma once
// RagdollSwitcher: the bones of a model's ragdoll. Off, every collider below it is disabled and
// every body kinematic (the bones follow the animated model and touch nothing); on, the colliders
// collide and the bodies fall, woken at once. Switching off again puts the bones back in the pose
// they had when the ragdoll took over, so a respawned creature stands whole.
#include <vector>

#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace wk {

class RagdollSwitcher : public Component {
 public:
  void EnableRagdoll(bool enable);
  bool isRagdollOn() const { return isOn_; }

 private:
  struct BonePose {
    Ref<Component> bone;  // the bone's body
    Vector3 localPosition;
    Quaternion localRotation;
  };
  bool isOn_ = false;
  std::vector<BonePose> restPose_;
};

}  // namespace wk
