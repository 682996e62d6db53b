#include <algorithm>
#include <cmath>

#include "platform/ui/tween_core.h"

namespace wk::detail {
namespace {

// A jump over more loops than this in one frame skips the loops between (only their callbacks
// would differ), so an endless tween after a long stall costs no more than a few loops.
constexpr int kMaxLoopsPerStep = 8;

struct LoopPos {
  long long loop;
  double frac;  // progress inside the loop, 0..1
};

LoopPos Locate(const TweenCore& c, double local) {
  if (c.duration <= 0.0) return {c.loops < 0 ? 0 : c.loops - 1, 1.0};
  if (c.loops > 0 && local >= c.duration * c.loops) return {c.loops - 1, 1.0};
  const double n = std::floor(local / c.duration);
  return {static_cast<long long>(n), std::clamp((local - n * c.duration) / c.duration, 0.0, 1.0)};
}

bool Reversed(const TweenCore& c, long long loop) { return c.loopType == LoopType::kYoyo && loop % 2 == 1; }

void RenderTweener(TweenCore& c, double local) {
  const LoopPos lp = Locate(c, local);
  const double p = Reversed(c, lp.loop) ? 1.0 - lp.frac : lp.frac;
  if (c.apply) c.apply(Easing::Evaluate(c.ease, static_cast<float>(p)));
}

void Rewind(TweenCore& c);

// Puts a sequence's tweens back to their start (last first, so the earliest start values win).
void RewindChildren(TweenCore& s) {
  for (auto it = s.entries.rbegin(); it != s.entries.rend(); ++it) {
    if (it->tween) Rewind(*it->tween);
  }
  s.lastLoop = 0;
  s.lastHead = -1.0;
}

// Puts a tween back to where it was when it started, without callbacks.
void Rewind(TweenCore& c) {
  if (!c.started || c.killed || c.TargetGone()) return;
  c.position = 0.0;
  c.completed = false;
  if (c.kind == TweenCore::Kind::kTweener) {
    if (c.apply) c.apply(Easing::Evaluate(c.ease, 0.0f));
  } else {
    RewindChildren(c);
  }
}

void RenderChild(TweenCore& child, double at, double head) {
  const double pos = std::clamp(head - at, 0.0, child.span());
  if (!child.started && head < at) return;
  if (child.started && child.position == pos) return;
  Render(child, pos);
}

// Moves a sequence's playhead within one loop, forwards or backwards, in timeline order.
void Sweep(TweenCore& s, double from, double to) {
  if (to >= from) {
    for (size_t i = 0; i < s.entries.size() && !s.killed; ++i) {
      TweenCore::Entry& e = s.entries[i];
      if (e.tween) {
        RenderChild(*e.tween, e.at, to);
      } else if (from < e.at && e.at <= to && e.callback) {
        e.callback();
      }
    }
    return;
  }
  for (size_t i = s.entries.size(); i-- > 0 && !s.killed;) {
    TweenCore::Entry& e = s.entries[i];
    if (e.tween) {
      RenderChild(*e.tween, e.at, to);
    } else if (to <= e.at && e.at < from && e.callback) {
      e.callback();
    }
  }
}

void RenderSequence(TweenCore& s, double local) {
  const double d = s.duration;
  if (d <= 0.0) {
    Sweep(s, s.lastHead, 0.0);
    s.lastHead = 0.0;
    return;
  }
  const LoopPos lp = Locate(s, local);
  const double head = (Reversed(s, lp.loop) ? 1.0 - lp.frac : lp.frac) * d;
  if (lp.loop < s.lastLoop) RewindChildren(s);  // moved back over a loop boundary (a parent's yoyo)
  int passed = 0;
  while (s.lastLoop < lp.loop && !s.killed) {
    const bool forward = !Reversed(s, s.lastLoop);
    Sweep(s, s.lastHead, forward ? d : 0.0);
    ++s.lastLoop;
    if (++passed == kMaxLoopsPerStep && s.lastLoop < lp.loop) s.lastLoop = lp.loop;
    if (s.loopType == LoopType::kRestart) {
      const long long loop = s.lastLoop;
      RewindChildren(s);
      s.lastLoop = loop;
    } else {
      s.lastHead = Reversed(s, s.lastLoop) ? d : 0.0;
    }
  }
  if (s.killed) return;
  Sweep(s, s.lastHead, head);
  s.lastHead = head;
}

}  // namespace

void Render(TweenCore& c, double pos) {
  if (c.killed) return;
  if (c.TargetGone()) {
    c.killed = true;
    return;
  }
  const double end = c.span();
  pos = std::min(pos, end);
  c.position = pos;
  double local = pos - c.delay;
  if (local < 0.0) {
    if (!c.started) return;
    local = 0.0;
  }
  if (!c.started) {
    c.started = true;
    if (c.capture) c.capture();
  }
  if (c.kind == TweenCore::Kind::kTweener) {
    RenderTweener(c, local);
  } else {
    RenderSequence(c, local);
  }
  const bool atEnd = c.loops > 0 && pos >= end;
  if (atEnd && !c.completed && !c.killed) {
    c.completed = true;
    if (c.onComplete) c.onComplete();
  } else if (!atEnd) {
    c.completed = false;
  }
}

}  // namespace wk::detail
