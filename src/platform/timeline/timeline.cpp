/*
 * Computes a timeline's length and checks its tracks and clips, throwing at the first broken rule
 * with the timeline's name and the reason in the message.
 */
#include "platform/timeline/timeline.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace wk {

double Timeline::duration() const {
  // Starting at 0 gives a timeline without clips the length 0.
  double d = 0.0;
  for (const TimelineTrack& t : tracks) {
    for (const TimelineClip& c : t.clips) d = std::max(d, c.end());
  }
  return d;
}

void Timeline::Validate() const {
  auto fail = [this](const std::string& why) { throw std::invalid_argument("timeline '" + name + "': " + why); };
  for (const TimelineTrack& t : tracks) {
    if (t.binding.empty()) fail("a track has no binding name");
    for (const TimelineClip& c : t.clips) {
      // NaN passes both < 0 comparisons unnoticed, so finiteness is tested on its own.
      if (!std::isfinite(c.start) || !std::isfinite(c.duration) || c.start < 0.0 || c.duration < 0.0) {
        fail("track '" + t.binding + "' has a clip with a negative or non-finite time");
      }
      const bool named = t.kind == TrackKind::kAnimation || t.kind == TrackKind::kSignal;
      if (named && c.name.empty()) fail("track '" + t.binding + "' has a clip without a name");
      if (t.kind == TrackKind::kAudio && !c.audio) fail("track '" + t.binding + "' has a clip without a sound");
      // The director calls evaluate unchecked, and an empty std::function throws when called.
      if (t.kind == TrackKind::kControl && !c.evaluate) fail("track '" + t.binding + "' has a clip without a function");
    }
  }
}

}  // namespace wk
