/*
 * Offers the event to each behaviour of the object in turn and counts the calls that return true;
 * 0 means no taker or an object already being destroyed.
 */
#include "platform/animation/animation_event_relay.h"

#include <vector>

#include "platform/animation/animation_event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"

namespace wk {

int RelayAnimationEvent(GameObject& target, const AnimationEvent& event) {
  if (target.IsDestroying()) return 0;
  // A snapshot: a receiver may add or remove components.
  const std::vector<Behaviour*> receivers = target.GetComponents<Behaviour>();
  int taken = 0;
  for (Behaviour* b : receivers) {
    if (b->CallOperation(event.functionName, event.argument)) ++taken;
  }
  return taken;
}

}  // namespace wk
