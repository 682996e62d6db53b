/*
 * Keeps each started routine as an entry and resumes its innermost nested routine once that one's
 * wait is over. Start and the two Resume passes go through Step, which resumes, then either
 * destroys a finished or stopped root or lets Arm stamp the new wait from the shared clocks; Ready
 * later checks that stamp. While a Step is on the stack, entries are only marked stopped, and
 * Collect erases them at depth 0.
 */
#include "platform/time/routine_scheduler.h"

#include <algorithm>

namespace wk {
namespace {
// Absorbs rounding in summed frame times: Wait(0.25) begun at 1.0 is over once frameTime reaches
// 1.249999.
constexpr double kTimeEpsilon = 1e-6;
}

RoutineScheduler::~RoutineScheduler() {
  for (Entry& e : entries_) {
    if (e.root) e.root.destroy();
  }
}

// The innermost routine holds the real wait; its callers are parked on kChild. A root awaiting A,
// which awaits B, yields B.
Routine::Handle RoutineScheduler::Leaf(const Entry& e) const {
  Routine::Handle h = e.root;
  while (h && h.promise().child) h = h.promise().child;
  return h;
}

void RoutineScheduler::Arm(Entry& e) {
  WaitRequest& w = Leaf(e).promise().wait;
  if (w.armed) return;
  w.armed = true;
  if (w.kind == WaitKind::kFixedStep) {
    w.frame = time_.fixedStepCount;
  } else {
    w.frame = time_.frameCount;
  }
  if (w.kind == WaitKind::kScaledTime) w.deadline = time_.time + w.seconds;
  if (w.kind == WaitKind::kRealTime) w.deadline = time_.realtime + w.seconds;
}

bool RoutineScheduler::Ready(const WaitRequest& w, bool fixedPhase) const {
  if (w.kind == WaitKind::kFixedStep) return fixedPhase && time_.fixedStepCount > w.frame;
  // A wait armed in frame 10 is ready in frame 11 at the earliest, even with zero seconds.
  if (fixedPhase || time_.frameCount <= w.frame) return false;
  switch (w.kind) {
    case WaitKind::kNone:
    case WaitKind::kNextFrame:
      return true;
    case WaitKind::kScaledTime:
      return time_.frameTime + kTimeEpsilon >= w.deadline;
    case WaitKind::kRealTime:
      return time_.realtime + kTimeEpsilon >= w.deadline;
    case WaitKind::kUntil:
      return !w.predicate || w.predicate();
    case WaitKind::kChild:
    case WaitKind::kFixedStep:
      return false;
  }
  return false;
}

void RoutineScheduler::Step(size_t index) {
  Routine::Handle leaf = Leaf(entries_[index]);
  entries_[index].running = true;
  ++depth_;
  leaf.resume();
  --depth_;
  Entry& e = entries_[index];  // entries_ may have grown while the routine ran
  e.running = false;
  if (e.root.promise().done || e.stopped) {
    // Copied before the destroy, since the promise dies with the frame; rethrown only once depth_,
    // running and the entry are settled.
    std::exception_ptr error = e.root.promise().done ? e.root.promise().error : nullptr;
    e.root.destroy();
    e.root = {};
    e.stopped = true;
    if (error) std::rethrow_exception(error);
    return;
  }
  Arm(e);
}

RoutineId RoutineScheduler::Start(const void* owner, std::string_view name, Routine routine) {
  if (!routine.valid()) return 0;
  RoutineId id = ++lastId_;
  entries_.push_back(Entry{id, owner, std::string(name), routine.release()});
  size_t index = entries_.size() - 1;
  Step(index);
  // Read before Collect, which may erase this entry and shift the index.
  bool alive = !entries_[index].stopped;
  if (depth_ == 0) Collect();
  return alive ? id : 0;
}

void RoutineScheduler::Stop(RoutineId id) {
  for (Entry& e : entries_) {
    if (e.id != id || e.stopped) continue;
    e.stopped = true;
    // A running routine may be stopping itself; destroying its frame here would pull it from under
    // its own code, so Step does it after resume returns.
    if (!e.running) {
      e.root.destroy();
      e.root = {};
    }
  }
}

int RoutineScheduler::Stop(const void* owner, std::string_view name) {
  int n = 0;
  for (Entry& e : entries_) {
    if (e.owner != owner || e.stopped || e.name != name) continue;
    Stop(e.id);
    ++n;
  }
  return n;
}

int RoutineScheduler::StopAll(const void* owner) {
  int n = 0;
  for (Entry& e : entries_) {
    if (e.owner != owner || e.stopped) continue;
    Stop(e.id);
    ++n;
  }
  return n;
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.stopped; });
}

bool RoutineScheduler::IsRunning(const void* owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.owner == owner && !e.stopped && e.name == name; });
}

size_t RoutineScheduler::size() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

void RoutineScheduler::ResumeFixedStep() {
  // Routines started during the pass lie beyond count and are left for a later one.
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    if (Ready(Leaf(entries_[i]).promise().wait, true)) Step(i);
  }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::ResumeFrame() {
  size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    if (entries_[i].stopped) continue;
    if (Ready(Leaf(entries_[i]).promise().wait, false)) Step(i);
  }
  if (depth_ == 0) Collect();
}

void RoutineScheduler::Collect() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.stopped && !e.running; }),
                 entries_.end());
}

}  // namespace wk
