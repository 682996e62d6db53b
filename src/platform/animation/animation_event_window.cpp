/*
 * Finds which events or exit points a step along a timeline passes. Both functions use the same
 * window test, open at the start and closed at the end, so adjoining steps neither repeat nor miss
 * a point.
 */
#include "platform/animation/animation_event_window.h"

#include <algorithm>
#include <cmath>

namespace wk {
namespace {

// Tolerance for positions reached by summing frame steps (sixty steps of 1/60 land a hair
// short of 1).
constexpr double kEpsilon = 1e-9;

bool InWindow(double pos, double from, double to, bool includeFrom) {
  return (includeFrom ? pos >= from - kEpsilon : pos > from + kEpsilon) && pos <= to + kEpsilon;
}

}  // namespace

void CollectPassedEvents(const std::vector<AnimationEvent>& events, double from, double to, bool includeFrom,
                         EventPassMode mode, std::vector<const AnimationEvent*>& out) {
  if (events.empty() || to < from) return;
  // Starts one pass early because an event at 1 in pass 0 sits at position 1.0, where floor
  // already gives pass 1.
  const long first = std::max(0L, static_cast<long>(std::floor(from)) - 1);
  const long last = mode == EventPassMode::kSingle ? 0L : static_cast<long>(std::floor(to + kEpsilon));
  for (long k = first; k <= last; ++k) {
    const bool backwards = mode == EventPassMode::kPingPong && (k % 2) == 1;
    const size_t n = events.size();
    for (size_t i = 0; i < n; ++i) {
      const AnimationEvent& e = events[backwards ? n - 1 - i : i];
      const double t = e.normalizedTime;
      const double pos = static_cast<double>(k) + (backwards ? 1.0 - t : t);
      if (InWindow(pos, from, to, includeFrom)) out.push_back(&e);
    }
  }
}

bool CrossesPassPoint(double t, double from, double to, bool includeFrom, bool repeat) {
  if (to < from) return false;
  if (!repeat) return InWindow(t, from, to, includeFrom);
  // The first pass point at or after `from`.
  double k = std::ceil(from - t - kEpsilon);
  if (k < 0.0) k = 0.0;
  double pos = k + t;
  // A point exactly at the start belonged to the previous step, so the next pass is tried: t 0.5
  // with from 1.5 moves on to 2.5.
  if (!includeFrom && pos <= from + kEpsilon) pos += 1.0;
  return InWindow(pos, from, to, includeFrom);
}

}  // namespace wk
