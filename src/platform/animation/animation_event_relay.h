#pragma once
// Sends an animation event to the behaviours of the animated object, by operation name, with
// the event's argument when it has one (Behaviour::CallOperation). Every behaviour of the object
// that has the operation is called, enabled or not; none having it is not an error.
namespace wk {

class GameObject;
struct AnimationEvent;

// Returns how many behaviours took the event.
int RelayAnimationEvent(GameObject& target, const AnimationEvent& event);

}  // namespace wk
