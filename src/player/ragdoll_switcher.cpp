#include "player/ragdoll_switcher.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/game_object.h"

namespace wk {

void RagdollSwitcher::EnableRagdoll(bool enable) {
  isOn_ = enable;
  for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->set_enabled(enable);
  for (Rigidbody* rb : gameObject().GetComponentsInChildren<Rigidbody>(true)) {
    rb->set_isKinematic(!enable);
    if (enable) rb->WakeUp();
  }
}

}  // namespace wk
