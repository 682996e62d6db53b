/*
 * Switches a model between animated bones and a falling ragdoll, keeping the bones' local pose in
 * between.
 */
#include "player/ragdoll_switcher.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace wk {

void RagdollSwitcher::EnableRagdoll(bool enable) {
  // Only the change from off to on records the pose; recording again on a repeated call would
  // store the fallen pose.
  if (enable && !isOn_) {
    restPose_.clear();
    for (Rigidbody* rb : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
      restPose_.push_back({Ref<Component>(rb), rb->transform().localPosition(), rb->transform().localRotation()});
    }
  } else if (!enable && isOn_) {
    for (const BonePose& p : restPose_) {
      if (!p.bone) continue;
      p.bone->transform().SetLocalPosition(p.localPosition);
      p.bone->transform().SetLocalRotation(p.localRotation);
    }
  }
  isOn_ = enable;
  // Runs even when the state is unchanged, so a first call with false still disables the
  // colliders.
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->set_enabled(enable);
  for (Rigidbody* rb : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    rb->set_isKinematic(!enable);
    if (enable) rb->WakeUp();
  }
}

}  // namespace wk
