#pragma once
// TweenSystem: owns and advances the engine's tweens (see tween.h). Each engine gets one on first
// use (TweenSystem::Of); Tweens creates tweens in it.
//
// Where in the frame: every tween advances once per frame in the late phase (OnLateFrame: after
// LateUpdate, before the destroy queue), by the frame's scaled time or, for unscaled tweens, its
// unscaled time. So a tween created during a frame's Update (or its input handling) already advances
// in that frame, the values it writes are the ones the frame draws, OnComplete callbacks run in the
// late phase, and a target destroyed during the frame is left alone from that frame on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/engine_system.h"
#include "platform/ui/tween.h"

namespace wk {

class Engine;
class Object;
namespace detail {
struct TweenCore;
}

class TweenSystem : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The engine's tween system, added if it has none (safe inside a frame too).
  static TweenSystem& Of(Engine& engine);

  void OnLateFrame() override;
  // Advances every playing tween by the given frame times (the late phase calls this).
  void Advance(float scaledDt, float unscaledDt);

  // Kills the tweens aimed at `target` (for a game object also those aimed at its components),
  // including tweens inside sequences; returns how many. See Tween::Kill for `complete`.
  int Kill(const Object* target, bool complete = false);
  void KillAll(bool complete = false);
  // Tweens waiting or playing, not counting those inside sequences.
  size_t activeCount() const;

  // Creation, for Tweens. `capture` reads the start value, `apply` writes the value at an eased
  // progress (0 at the start, 1 at the end). Throws std::invalid_argument for a negative or
  // non-finite duration.
  Tween AddTweener(float duration, Object* target, std::function<void()> capture, std::function<void(float)> apply);
  Sequence AddSequence();

 private:
  friend class Tween;
  friend class Sequence;
  enum class Place : uint8_t { kAppend, kJoin, kInsert };

  detail::TweenCore* Find(uint64_t id) const;
  detail::TweenCore& NewCore();
  void KillCore(detail::TweenCore& c, bool complete);
  void Cleanup();
  void Forget(const detail::TweenCore& c);
  detail::TweenCore* SequenceToEdit(uint64_t id) const;
  void PlaceTween(uint64_t sequence, uint64_t tween, Place how, double at);
  void PlaceCallback(uint64_t sequence, double at, std::function<void()> fn);
  void AddInterval(uint64_t sequence, double seconds, bool prepend);

  Engine& engine_;
  std::vector<std::unique_ptr<detail::TweenCore>> tweens_;
  std::unordered_map<uint64_t, detail::TweenCore*> index_;
  std::vector<detail::TweenCore*> snapshot_;
  uint64_t lastId_ = 0;
  bool advancing_ = false;
};

}  // namespace wk
