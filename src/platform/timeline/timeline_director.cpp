/*
 * Moves a playhead along a shared timeline and acts on the bound scene objects. Update hands the
 * frame time to Advance, which cuts the step at the timeline's end and gives each piece to Pass;
 * Pass collects what the piece crosses as moments, sorts them by time and runs them. The playing,
 * paused and fresh flags link the calls: Play from the start sets fresh so that the first step
 * includes time 0, and Pass checks playing before each moment.
 */
#include "platform/timeline/timeline_director.h"

#include <algorithm>
#include <functional>

#include "platform/animation/animation_event.h"
#include "platform/animation/animation_event_relay.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/time/time_state.h"

namespace wk {
namespace {

struct Moment {
  double at;
  size_t order;
  std::function<void()> act;
};

// Half open, so of clips 0 to 2 and 2 to 4 only the second holds 2; zero-length clips hold no time
// at all.
bool Inside(const TimelineTrack& track, double t) {
  return std::any_of(track.clips.begin(), track.clips.end(),
                     [t](const TimelineClip& c) { return c.duration > 0.0 && c.start <= t && t < c.end(); });
}

float Progress(const TimelineClip& c, double t) {
  // A momentary clip counts as complete, which also avoids dividing by zero.
  if (c.duration <= 0.0) return 1.0f;
  return static_cast<float>(std::clamp((t - c.start) / c.duration, 0.0, 1.0));
}

}  // namespace

const OperationTable& TimelineDirector::Operations() const {
  static const OperationTable table = OperationTable::Of<TimelineDirector>({
      {"Play", &TimelineDirector::Play},
      {"Pause", &TimelineDirector::Pause},
      {"Stop", &TimelineDirector::Stop},
  });
  return table;
}

void TimelineDirector::SetBinding(std::string_view track, GameObject* object) {
  bindings_[std::string(track)] = Ref<GameObject>(object);
}

GameObject* TimelineDirector::GetBinding(std::string_view track) const {
  auto it = bindings_.find(track);
  if (it == bindings_.end()) return nullptr;
  GameObject* go = it->second.get();
  return go && !go->IsDestroying() ? go : nullptr;
}

void TimelineDirector::Play() {
  if (!timeline) return;
  timeline->Validate();
  // Only a paused playback keeps its place; Play during playback starts over at 0.
  if (!paused_) {
    time_ = 0.0;
    fresh_ = true;
  }
  paused_ = false;
  playing_ = true;
}

void TimelineDirector::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void TimelineDirector::Stop() {
  // Raises nothing when idle, so a second Stop does not notify again.
  if (!playing_ && !paused_) return;
  playing_ = false;
  paused_ = false;
  onStopped.Raise();
}

void TimelineDirector::SetTime(double seconds) {
  if (!timeline) return;
  time_ = std::clamp(seconds, 0.0, timeline->duration());
  // If playback goes on, its next step begins just after the new time, so moments lying exactly on
  // it are not run.
  fresh_ = false;
  for (const TimelineTrack& track : timeline->tracks) {
    GameObject* go = GetBinding(track.binding);
    if (!go) continue;
    if (track.kind == TrackKind::kActivation) go->SetActive(Inside(track, time_));
    if (track.kind != TrackKind::kControl) continue;
    for (const TimelineClip& c : track.clips) {
      if (c.start <= time_ && time_ < c.end()) c.evaluate(*go, Progress(c, time_));
    }
  }
}

void TimelineDirector::Update() {
  if (!playing_ || !timeline) return;
  Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void TimelineDirector::Advance(double dt) {
  const double d = timeline->duration();
  double from = time_;
  double to = from + std::max(dt, 0.0);
  bool included = fresh_;
  fresh_ = false;
  while (playing_ && timeline) {
    if (to < d) {
      Pass(from, to, included);
      time_ = to;
      return;
    }
    Pass(from, d, included);
    time_ = d;
    if (!playing_) return;
    if (wrapMode == TimelineWrap::kLoop && d > 0.0) {
      // Carries the overshoot into the next round: with duration 4, a step of 1 from 3.5 passes
      // 3.5 to 4, then 0 to 0.5.
      to -= d;
      from = 0.0;
      included = true;
      continue;
    }
    playing_ = false;
    onStopped.Raise();
  }
}

void TimelineDirector::Pass(double from, double to, bool fromIncluded) {
  // Excluding from keeps a moment on a frame boundary from running twice: of the steps 0.9 to 1.0
  // and 1.0 to 1.1, only the first runs a moment at 1.0.
  auto crosses = [&](double x) { return (fromIncluded ? x >= from : x > from) && x <= to; };
  std::vector<Moment> moments;
  auto at = [&](double when, std::function<void()> act) { moments.push_back({when, moments.size(), std::move(act)}); };

  // Handles are taken now and looked at when each moment comes: an earlier one may destroy them.
  for (const TimelineTrack& track : timeline->tracks) {
    GameObject* bound = GetBinding(track.binding);
    if (!bound) continue;
    Ref<GameObject> ref(bound);
    // Raw pointers into the timeline stay valid in the closures because keep, below, holds it
    // until they have run.
    const TimelineTrack* tr = &track;
    if (track.kind == TrackKind::kActivation && fromIncluded) {
      at(from, [ref, tr, from] {
        if (ref) ref->SetActive(Inside(*tr, from));
      });
    }
    for (const TimelineClip& clip : track.clips) {
      const TimelineClip* c = &clip;
      switch (track.kind) {
        case TrackKind::kActivation:
          if (c->duration <= 0.0) break;
          // A clip starting at an included from is already covered by the state set above.
          if (crosses(c->start) && !(fromIncluded && c->start == from)) {
            at(c->start, [ref] {
              if (ref) ref->SetActive(true);
            });
          }
          if (crosses(c->end())) {
            at(c->end(), [ref, tr, c] {
              // Asks the whole track, since another clip may hold the end time: with clips 1 to 3
              // and 3 to 5 the object stays active at 3.
              if (ref) ref->SetActive(Inside(*tr, c->end()));
            });
          }
          break;
        case TrackKind::kAnimation:
          if (crosses(c->start)) {
            at(c->start, [ref, c] {
              Animator* a = ref ? ref->GetComponentInChildren<Animator>() : nullptr;
              if (!a) return;
              if (c->trigger) {
                a->SetTrigger(c->name);
              } else {
                a->Play(c->name);
              }
            });
          }
          break;
        case TrackKind::kAudio:
          if (crosses(c->start)) {
            at(c->start, [ref, c] {
              AudioSource* s = ref ? ref->GetComponent<AudioSource>() : nullptr;
              if (!s) return;
              s->set_clip(c->audio);
              s->Play();
            });
          }
          if (c->duration > 0.0 && crosses(c->end())) {
            at(c->end(), [ref] {
              if (AudioSource* s = ref ? ref->GetComponent<AudioSource>() : nullptr) s->Stop();
            });
          }
          break;
        case TrackKind::kSignal:
          if (crosses(c->start)) {
            at(c->start, [ref, c] {
              if (ref) RelayAnimationEvent(*ref, AnimationEvent{0.0f, c->name, c->argument});
            });
          }
          break;
        case TrackKind::kControl: {
          const bool overlaps = c->start <= to && (c->end() > from || (fromIncluded && c->end() >= from));
          if (!overlaps) break;
          // One call per step, at the step's end or the clip's: for a clip 1 to 2, the step 1.75
          // to 2.25 evaluates at 2 with progress 1, and the next step no longer overlaps.
          const double when = std::min(to, c->end());
          at(when, [ref, c, when] {
            if (ref) c->evaluate(*ref, Progress(*c, when));
          });
          break;
        }
      }
    }
  }
  // The order field breaks ties, so moments at the same time run in track order, then clip order.
  std::stable_sort(moments.begin(), moments.end(),
                   [](const Moment& a, const Moment& b) { return a.at != b.at ? a.at < b.at : a.order < b.order; });
  // Keep the timeline alive through the moments: one of them may replace it.
  const std::shared_ptr<const Timeline> keep = timeline;
  for (const Moment& m : moments) {
    if (!playing_) return;
    m.act();
  }
}

}  // namespace wk
