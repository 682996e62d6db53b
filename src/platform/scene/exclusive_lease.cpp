/*
 * Grants one owner at a time a hold and queues the others in order of request. Nothing tells the
 * lease that an owner has died; instead Prune runs at the start of most calls, drops dead waiters
 * and passes on a dead holder's hold. Even a query such as IsHeld can therefore run a waiter's
 * callback or raise onFreed.
 */
#include "platform/scene/exclusive_lease.h"

#include <algorithm>
#include <utility>

namespace wk {

LeaseAnswer ExclusiveLease::Request(Object& owner, IfBusy ifBusy, std::function<void()> onGranted) {
  Prune();
  Ref<Object> who(&owner);
  if (!Alive(who)) return LeaseAnswer::kRefused;
  // Asking again is harmless, but the new onGranted is neither called nor stored.
  if (held_ && holder_ == &owner) return LeaseAnswer::kGranted;
  if (IsWaiting(owner)) return LeaseAnswer::kWaiting;
  if (!held_) {
    holder_ = who;
    // The state is complete before onTaken and the callback run, so both see the lease as held.
    held_ = true;
    onTaken.Raise();
    if (onGranted) onGranted();
    return LeaseAnswer::kGranted;
  }
  if (ifBusy == IfBusy::kRefuse) return LeaseAnswer::kRefused;
  waiting_.push_back({who, std::move(onGranted)});
  return LeaseAnswer::kWaiting;
}

bool ExclusiveLease::Release(const Object& owner) {
  Prune();
  if (held_ && holder_ == &owner) {
    HandOver();
    return true;
  }
  auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const Waiter& w) { return w.owner == &owner; });
  if (it == waiting_.end()) return false;
  waiting_.erase(it);
  return true;
}

bool ExclusiveLease::IsHeld() {
  Prune();
  return held_;
}

bool ExclusiveLease::IsHeldBy(const Object& owner) {
  Prune();
  return held_ && holder_ == &owner;
}

bool ExclusiveLease::IsWaiting(const Object& owner) {
  // Does not prune, so it tests for dead owners itself.
  return std::any_of(waiting_.begin(), waiting_.end(),
                     [&](const Waiter& w) { return Alive(w.owner) && w.owner == &owner; });
}

Object* ExclusiveLease::holder() {
  Prune();
  return holder_.get();
}

int ExclusiveLease::waitingCount() {
  Prune();
  return static_cast<int>(waiting_.size());
}

void ExclusiveLease::Prune() {
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [](const Waiter& w) { return !Alive(w.owner); }),
                 waiting_.end());
  // The handle reads empty once the holder is gone, and IsDestroying from the
  // moment its destruction was asked for: either ends the hold.
  if (held_ && !Alive(holder_)) HandOver();
}

void ExclusiveLease::HandOver() {
  holder_.Reset();
  held_ = false;
  // Example: A holds while B and C wait, and B is destroyed. When A releases, C is granted and
  // neither onFreed nor onTaken is raised.
  while (!waiting_.empty()) {
    Waiter next = std::move(waiting_.front());
    waiting_.pop_front();
    if (!Alive(next.owner)) continue;
    holder_ = next.owner;
    held_ = true;
    if (next.onGranted) next.onGranted();
    return;
  }
  onFreed.Raise();
}

}  // namespace wk
