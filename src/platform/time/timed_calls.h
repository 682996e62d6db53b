#pragma once
// Timed calls by name on scaled time: one-shot or repeating, cancelled by owner and name.
// Calls due in the same frame run in order of due time, then of scheduling. A call scheduled
// while due calls are running first runs in a later frame, even with no delay.
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wk {

class TimedCalls {
 public:
  using Id = uint64_t;

  // interval <= 0 schedules a one-shot call; a repeating call first runs at `due`.
  Id Schedule(const void* owner, std::string_view name, std::function<void()> fn, double due, double interval);
  int Cancel(const void* owner, std::string_view name);
  int CancelAll(const void* owner);
  bool IsScheduled(const void* owner, std::string_view name) const;
  bool IsScheduled(const void* owner) const;
  size_t size() const { return calls_.size(); }

  void RunDue(double now);

 private:
  struct Call {
    const void* owner;
    std::string name;
    std::shared_ptr<std::function<void()>> fn;  // shared: a running call may cancel itself
    double due;
    double interval;
  };
  struct Slot {
    double due;
    Id id;
    bool operator>(const Slot& o) const { return due != o.due ? due > o.due : id > o.id; }
  };
  void Forget(Id id, const void* owner);

  std::unordered_map<Id, Call> calls_;
  std::unordered_map<const void*, std::vector<Id>> byOwner_;
  std::priority_queue<Slot, std::vector<Slot>, std::greater<Slot>> queue_;
  Id lastId_ = 0;
};

}  // namespace wk
