#pragma once
// The state of one tween, private to the tween system's sources.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/ease.h"
#include "platform/ui/tween.h"

namespace wk::detail {

struct TweenCore {
  enum class Kind : uint8_t { kTweener, kSequence };
  struct Entry {
    double at = 0.0;
    std::unique_ptr<TweenCore> tween;  // or, when empty, a callback
    std::function<void()> callback;
  };

  uint64_t id = 0;
  Kind kind = Kind::kTweener;
  Ref<Object> target;
  bool hasTarget = false;

  double duration = 0.0;  // one loop
  double delay = 0.0;
  int loops = 1;          // -1: for ever
  LoopType loopType = LoopType::kRestart;
  Ease ease = Ease::kOutQuad;
  bool unscaled = false;
  bool paused = false;

  std::function<void()> capture;       // reads the start value
  std::function<void(float)> apply;    // writes the value at an eased progress
  std::function<void()> onComplete;

  double position = 0.0;  // time since creation, the delay included
  bool started = false;
  bool completed = false;
  bool killed = false;
  TweenCore* parent = nullptr;  // the sequence holding it

  // Sequences.
  std::vector<Entry> entries;  // by `at`, in order of addition for equal times
  double lastAddedAt = 0.0;
  long long lastLoop = 0;
  double lastHead = -1.0;  // the playhead within the loop; -1 before the start

  double span() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + duration * loops;
  }
  bool TargetGone() const { return hasTarget && (!target || target->IsDestroying()); }
};

// Moves a tween to `pos` (seconds since its start, the delay included), applying its values and
// running the callbacks passed on the way.
void Render(TweenCore& c, double pos);

}  // namespace wk::detail
