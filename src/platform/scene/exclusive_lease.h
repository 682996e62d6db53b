#pragma once
// ExclusiveLease: one holder at a time for a piece of shared state that several
// parts of the game want for a while (the cinematic state: HUD hidden, follow
// camera off, joystick stopped; the close-up camera). Put one on a scene object
// and hand it to whoever needs the state.
//
//   Request(owner, ifBusy, onGranted)  free: `owner` holds it at once and
//   onGranted runs before
//       Request returns. Held by another: the request waits in line
//       (IfBusy::kWait, first come first served; onGranted runs when its turn
//       comes) or is refused (IfBusy::kRefuse; nothing runs). The holder asking
//       again, or a waiting owner asking again, keeps what it has.
//   Release(owner)  only the holder frees it (the next live waiter is granted);
//   a waiting owner
//       withdraws its request; anyone else changes nothing and gets false.
//   An owner that is destroyed (Destroy on it or its object) gives up its hold
//   or its place: the
//       lease notices in its LateUpdate and at every call to it, whichever
//       comes first.
//   onTaken is raised when the lease goes from free to held, onFreed when it
//   goes from held to free with nobody left waiting. A hand-over from a holder
//   to the next waiter raises neither, so the shared state is set once and
//   restored once, and only through the holder's release.
#include <deque>
#include <functional>

#include "platform/events/event.h"
#include "platform/scene/behaviour.h"

namespace wk {

enum class IfBusy { kWait, kRefuse };
enum class LeaseAnswer { kGranted, kWaiting, kRefused };

class ExclusiveLease : public Behaviour {
 public:
  Event<> onTaken;
  Event<> onFreed;

  // An owner that is already being destroyed is refused.
  LeaseAnswer Request(Object& owner, IfBusy ifBusy, std::function<void()> onGranted = {});
  bool Release(const Object& owner);

  bool IsHeld();
  bool IsHeldBy(const Object& owner);
  bool IsWaiting(const Object& owner);
  Object* holder();
  int waitingCount();

 protected:
  void LateUpdate() override { Prune(); }

 private:
  struct Waiter {
    Ref<Object> owner;
    std::function<void()> onGranted;
  };
  static bool Alive(const Ref<Object>& r) { return r && !r->IsDestroying(); }
  // Frees the lease of a destroyed holder and forgets destroyed waiters.
  void Prune();
  // The holder is gone: grant the next live waiter, or raise onFreed.
  void HandOver();

  Ref<Object> holder_;
  bool held_ = false;
  std::deque<Waiter> waiting_;
};

}  // namespace wk
