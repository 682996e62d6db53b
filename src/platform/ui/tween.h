#pragma once
// Tween and Sequence: handles to animations run by the TweenSystem (created through Tweens). A
// handle stays safe after its tween has finished or been killed: it then reads inactive and its
// setters do nothing (a handle must not be used once its engine is gone). Setters return the handle
// so they chain:
//   Tweens::Fade(label, 0.0f, 0.5f).SetEase(Ease::kLinear).OnComplete([&] { ... });
//
// Timing: a tween waits `delay`, then runs `duration` per loop; loops is a count (>= 1) or -1 for
// ever; kRestart jumps back to the start each loop, kYoyo runs every second loop backwards. Time is
// the scaled frame time unless SetUnscaledTime() (menus that animate while the world is paused at
// time scale 0). The start value is read when the delay is over (for a tween in a sequence: when the
// sequence reaches it). The last frame lands exactly on the end value, and OnComplete runs once,
// then; tweens that loop for ever never complete. The default ease is kOutQuad.
//
// Target: a tween stops at once and never touches its target again when the target (a component
// or game object) is destroyed; Kill(target) and KillAll stop tweens on purpose. Killing does not
// run OnComplete unless asked to complete. A tween keeps running while its target's object is
// inactive; effects that must stop with their object kill their tween in OnDisable.
//
// Sequence: a timeline of tweens, intervals and callbacks. Append places a tween after everything
// so far, Join at the same start as the previous addition, Insert at a given time; the sequence's
// loops replay the whole timeline (yoyo runs it backwards, with callbacks on the way back too).
// A sequence cannot change once it has started; the tweens in it follow its clock (not their own
// time setting or pause), may not loop for ever, and run their OnComplete each time the playhead
// reaches their end going forwards. A sequence's own ease is not used.
#include <cstdint>
#include <functional>

#include "platform/ui/ease.h"

namespace wk {

class Object;
class TweenSystem;
namespace detail {
struct TweenCore;
}

enum class LoopType : uint8_t { kRestart, kYoyo };

class Tween {
 public:
  Tween() = default;

  bool IsActive() const;   // created and not yet finished or killed
  bool IsPlaying() const;  // active and not paused
  uint64_t id() const { return id_; }
  float Duration() const;  // one loop, without the delay
  float Elapsed() const;   // time run so far, the delay included

  Tween& SetEase(Ease ease);
  // Throws std::invalid_argument for a negative or non-finite delay.
  Tween& SetDelay(float seconds);
  // Throws std::invalid_argument for 0 or below -1.
  Tween& SetLoops(int loops, LoopType type = LoopType::kRestart);
  Tween& SetUnscaledTime(bool unscaled = true);
  // Links the tween to an object other than the one it animates (for Kill(target) and destruction).
  Tween& SetTarget(Object* target);
  Tween& OnComplete(std::function<void()> fn);

  void Pause();
  void Play();
  // Stops the tween; with complete, first jumps to the end and runs OnComplete (an endless tween
  // has no end: it just stops).
  void Kill(bool complete = false);
  void Complete() { Kill(true); }

 protected:
  friend class TweenSystem;
  Tween(TweenSystem* system, uint64_t id) : system_(system), id_(id) {}
  detail::TweenCore* core() const;  // null once finished or killed
  TweenSystem* system_ = nullptr;
  uint64_t id_ = 0;
};

class Sequence : public Tween {
 public:
  Sequence() = default;

  // Each throws std::logic_error once the sequence has started, for an endless tween, for a tween
  // already in a sequence, or for the sequence itself; inactive tweens are ignored.
  Sequence& Append(const Tween& t);
  Sequence& Join(const Tween& t);
  Sequence& Insert(float atSeconds, const Tween& t);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

 private:
  friend class TweenSystem;
  Sequence(TweenSystem* system, uint64_t id) : Tween(system, id) {}
};

}  // namespace wk
