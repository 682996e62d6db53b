#pragma once
// Timeline: a cut scene's script as data, shared by every director that plays it. Tracks are
// bound by name to the scene's objects (TimelineDirector::SetBinding); each holds clips, spans
// of time [start, start + duration), or moments (duration 0):
//   kActivation  the bound object is active while the playhead is inside one of the clips and
//                inactive once it leaves (and before the first, from the start of playback);
//   kAnimation   entering a clip plays the state `name` on the first Animator at or below the
//                bound object (or fires the trigger `name` when `trigger`);
//   kAudio       entering a clip plays `audio` on the bound object's AudioSource; leaving stops it;
//   kSignal      reaching a moment calls the operation `name` (with `argument`) on every behaviour
//                of the bound object that has it, as animation events do (ending the scene, say);
//   kControl     every frame inside a clip calls `evaluate` with the clip's progress 0..1, and
//                with exactly 1 on leaving (a custom move, a fade).
// Validate throws std::invalid_argument for a negative or non-finite start or duration, a track
// without a binding name, a named clip kind without its name or a control clip without its
// function; a director validates before it plays.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/operation_table.h"

namespace wk {

class AudioClip;
class GameObject;

enum class TrackKind { kActivation, kAnimation, kAudio, kSignal, kControl };

struct TimelineClip {
  double start = 0.0;
  double duration = 0.0;
  std::string name{};                                  // kAnimation: state or trigger; kSignal: operation
  bool trigger = false;                                // kAnimation
  OperationArg argument{};                             // kSignal
  std::shared_ptr<const AudioClip> audio{};            // kAudio
  std::function<void(GameObject&, float)> evaluate{};  // kControl

  double end() const { return start + duration; }
};

struct TimelineTrack {
  std::string binding{};
  TrackKind kind = TrackKind::kSignal;
  std::vector<TimelineClip> clips{};
};

struct Timeline {
  std::string name{};
  std::vector<TimelineTrack> tracks{};

  // The end of the last clip or moment.
  double duration() const;
  void Validate() const;
};

}  // namespace wk
