#pragma once
// Which events a timeline passes over in one update. Time is counted in passes (1 = one full
// pass of the state or clip); an event at normalised time t sits at k + t in pass k:
//   kSingle    only pass 0;
//   kRepeat    every pass k ≥ 0 (a looping state: once per loop);
//   kPingPong  every pass, odd passes running backwards (at k + 1 − t).
// An update from `from` to `to` reaches the events in (from, to], or [from, to] when the
// timeline has just been entered, so an event at 0 fires on entry. Events come out in the
// order they are passed; a large step over several passes yields each event once per pass.
#include <vector>

#include "platform/animation/animation_event.h"

namespace wk {

enum class EventPassMode { kSingle, kRepeat, kPingPong };

// `events` sorted by normalised time. Appends to `out`.
void CollectPassedEvents(const std::vector<AnimationEvent>& events, double from, double to, bool includeFrom,
                         EventPassMode mode, std::vector<const AnimationEvent*>& out);

// True when position k + t (pass k ≥ 0, or only pass 0 for a single pass) lies in the window.
bool CrossesPassPoint(double t, double from, double to, bool includeFrom, bool repeat);

}  // namespace wk
