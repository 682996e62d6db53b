/*
 * Keeps calls in a map by id, with an index by owner for cancelling and a queue of slots ordered
 * by due time. Cancelling removes a call from the map and the index but leaves its slot behind;
 * RunDue drops such slots when they reach the top.
 */
#include "platform/time/timed_calls.h"

#include <algorithm>

namespace wk {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

TimedCalls::Id TimedCalls::Schedule(const void* owner, std::string_view name, std::function<void()> fn, double due,
                                    double interval) {
  Id id = ++lastId_;
  calls_.emplace(id, Call{owner, std::string(name), std::make_shared<std::function<void()>>(std::move(fn)), due, interval});
  byOwner_[owner].push_back(id);
  queue_.push({due, id});
  return id;
}

void TimedCalls::Forget(Id id, const void* owner) {
  calls_.erase(id);
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return;
  auto& ids = it->second;
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  // Leaves no empty list behind, because IsScheduled(owner) only tests whether the owner has an
  // entry.
  if (ids.empty()) byOwner_.erase(it);
}

int TimedCalls::Cancel(const void* owner, std::string_view name) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return 0;
  // Collected first because Forget edits, and may erase, the list being walked.
  std::vector<Id> doomed;
  for (Id id : it->second) {
    if (calls_.at(id).name == name) doomed.push_back(id);
  }
  for (Id id : doomed) Forget(id, owner);
  return static_cast<int>(doomed.size());
}

int TimedCalls::CancelAll(const void* owner) {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return 0;
  std::vector<Id> doomed = it->second;
  for (Id id : doomed) Forget(id, owner);
  return static_cast<int>(doomed.size());
}

bool TimedCalls::IsScheduled(const void* owner, std::string_view name) const {
  auto it = byOwner_.find(owner);
  if (it == byOwner_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](Id id) { return calls_.at(id).name == name; });
}

bool TimedCalls::IsScheduled(const void* owner) const { return byOwner_.count(owner) != 0; }

void TimedCalls::RunDue(double now) {
  const Id newest = lastId_;  // calls scheduled from here on wait for a later frame
  std::vector<Slot> later;
  while (!queue_.empty()) {
    Slot slot = queue_.top();
    if (slot.due > now + kTimeEpsilon) break;
    queue_.pop();
    auto it = calls_.find(slot.id);
    if (it == calls_.end() || it->second.due != slot.due) continue;  // cancelled or stale
    // Set aside until the loop ends; pushed back at once, it would be popped again without end.
    if (slot.id > newest) {
      later.push_back(slot);
      continue;
    }
    Call& call = it->second;
    // Holds the function while it runs, since Forget or a cancel from inside erases the Call.
    std::shared_ptr<std::function<void()>> fn = call.fn;
    if (call.interval > 0.0) {
      // Counted from the due time, not from now: due 1.0, interval 0.5 and now 2.2 run it for 1.0,
      // 1.5 and 2.0, then wait for 2.5.
      call.due += call.interval;
      queue_.push({call.due, slot.id});
    } else {
      Forget(slot.id, call.owner);
    }
    (*fn)();
  }
  for (const Slot& s : later) queue_.push(s);
}

}  // namespace wk
