#pragma once
// TimelineDirector: plays a Timeline in a scene (a cut scene of its own).
//   Play      from the start, or on from where Pause left it; the playback's first frame
//             evaluates every track at time 0, so moments at 0 happen and objects whose
//             activation clips start later are switched off.
//   Update    advances by scaled frame time (unscaledTime: by real frame time) and carries out,
//             in time order, everything the step passed: a long step passes each moment once.
//   the end   kNone: the playhead stops on the duration, everything ending there has ended, and
//             onStopped is raised; kLoop: it goes on from 0, passing the start's moments again.
//   Stop      ends playback where it is and raises onStopped; Pause keeps the place, silently.
//   SetTime   jumps: activations and control clips take the state of the new time; moments,
//             animations and sounds between are skipped.
// Tracks whose binding is missing or destroyed are skipped; so is everything when no timeline is
// set. The timeline is checked by Play (std::invalid_argument, nothing changes).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/event.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/game_object.h"
#include "platform/timeline/timeline.h"

namespace wk {

enum class TimelineWrap { kNone, kLoop };

class TimelineDirector : public Behaviour {
 public:
  std::shared_ptr<const Timeline> timeline;
  TimelineWrap wrapMode = TimelineWrap::kNone;
  bool unscaledTime = false;
  Event<> onStopped;

  void SetBinding(std::string_view track, GameObject* object);
  GameObject* GetBinding(std::string_view track) const;

  void Play();
  void Pause();
  void Stop();
  void SetTime(double seconds);
  bool isPlaying() const { return playing_; }
  double time() const { return time_; }

  const OperationTable& Operations() const override;

 protected:
  void Update() override;
  void OnDestroy() override { onStopped.Clear(); }

 private:
  // Carries out what lies in (from, to], or [from, to] when `fromIncluded`.
  void Pass(double from, double to, bool fromIncluded);
  void Advance(double dt);

  std::map<std::string, Ref<GameObject>, std::less<>> bindings_;
  double time_ = 0.0;
  bool playing_ = false;
  bool paused_ = false;
  bool fresh_ = false;  // playback started and time 0 not yet evaluated
};

}  // namespace wk
