#pragma once
// Steps routines owned by behaviours. Routines are kept in start order and resumed in that order.
#include <string>
#include <string_view>
#include <vector>

#include "platform/time/routine.h"
#include "platform/time/time_state.h"

namespace wk {

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine up to its first wait; returns 0 if it finished at once.
  RoutineId Start(const void* owner, std::string_view name, Routine routine);
  void Stop(RoutineId id);
  int Stop(const void* owner, std::string_view name);
  int StopAll(const void* owner);
  bool IsRunning(RoutineId id) const;
  bool IsRunning(const void* owner, std::string_view name) const;
  size_t size() const;

  // Resume the routines waiting for the fixed step that just ran.
  void ResumeFixedStep();
  // Resume the routines whose frame wait (next frame, time, predicate) is over.
  void ResumeFrame();

 private:
  struct Entry {
    RoutineId id;
    const void* owner;
    std::string name;
    Routine::Handle root;
    bool stopped = false;
    bool running = false;
  };
  Routine::Handle Leaf(const Entry& e) const;
  void Arm(Entry& e);
  void Step(size_t index);
  bool Ready(const WaitRequest& w, bool fixedPhase) const;
  void Collect();

  const TimeState& time_;
  std::vector<Entry> entries_;
  RoutineId lastId_ = 0;
  int depth_ = 0;  // nesting of Step calls; entries are only erased at depth 0
};

}  // namespace wk
