/*
 * Owns the top-level tweens and moves the playing ones forward with each Advance. Callers work
 * with ids, which Find turns into cores through index_; that map also covers tweens that have
 * moved into a sequence. Placing a tween in a sequence moves its ownership from tweens_ to the
 * sequence's entries, and from then on the sequence renders it. A kill sets a flag, and Cleanup
 * later drops the ids and frees the cores. While advancing_ is set, kills leave that cleanup for
 * later, so the pointers being walked stay valid when callbacks kill tweens.
 */
#include "platform/ui/tween_system.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/scene/engine.h"
#include "platform/ui/tween_core.h"

namespace wk {
namespace {

using detail::TweenCore;

// Frame times are summed in double from float steps; a tween this close to its end has reached it.
constexpr double kEndEpsilon = 1e-6;

// The match works one way: a game object also finds tweens aimed at its components, but a
// component does not find a tween aimed at its game object.
bool AimsAt(const TweenCore& c, const Object* target) {
  const Object* t = c.target.get();
  if (!c.hasTarget || !t) return false;
  if (t == target) return true;
  const auto* go = dynamic_cast<const GameObject*>(target);
  const auto* comp = dynamic_cast<const Component*>(t);
  return go && comp && &comp->gameObject() == go;
}

// Flags nested tweens without rendering them, so they do not jump to their end. A matching nested
// sequence counts as one and its children are not visited. The entries stay in place and the
// duration is unchanged, so the rest of the sequence keeps its timing.
int KillNested(TweenCore& s, const Object* target) {
  int count = 0;
  for (TweenCore::Entry& e : s.entries) {
    if (!e.tween || e.tween->killed) continue;
    if (AimsAt(*e.tween, target)) {
      e.tween->killed = true;
      ++count;
    } else {
      count += KillNested(*e.tween, target);
    }
  }
  return count;
}

// A sequence that grew after it was placed in another makes its parents at least as long.
void GrowParents(TweenCore& s) {
  // Each parent is updated before the climb goes on, because the next level reads its new span. A
  // child at 2 s whose span grows from 1 to 1.5 s lifts a 3 s parent to 3.5 s.
  for (TweenCore* child = &s; TweenCore* p = child->parent; child = p) {
    for (const TweenCore::Entry& e : p->entries) {
      if (e.tween.get() == child) p->duration = std::max(p->duration, e.at + child->span());
    }
  }
}

// The finite test is needed for NaN, which would pass a plain s < 0 check.
void CheckSeconds(double s, const char* what) {
  if (!std::isfinite(s) || s < 0.0) throw std::invalid_argument(std::string(what) + " must be finite and >= 0");
}

}  // namespace

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {}
// Defined here because destroying the unique_ptrs needs the complete TweenCore, which the header
// merely declares.
TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Of(Engine& engine) {
  if (TweenSystem* s = engine.GetSystem<TweenSystem>()) return *s;
  return engine.AddSystem<TweenSystem>(engine);
}

void TweenSystem::OnLateFrame() {
  const TimeState& t = engine_.time();
  Advance(t.frameDeltaTime, t.unscaledDeltaTime);
}

void TweenSystem::Advance(float scaledDt, float unscaledDt) {
  snapshot_.clear();
  // Tweens created by callbacks during the pass are not in the snapshot, so they first move in the
  // next Advance.
  for (const auto& c : tweens_) snapshot_.push_back(c.get());
  advancing_ = true;
  for (size_t i = 0; i < snapshot_.size(); ++i) {
    TweenCore& c = *snapshot_[i];
    // An earlier callback in this pass may have killed this tween or put it in a sequence, so both
    // are tested here and not when the snapshot is taken.
    if (c.killed || c.paused || c.parent) continue;
    const double dt = c.unscaled ? unscaledDt : scaledDt;
    if (!(dt > 0.0)) continue;
    double pos = c.position + dt;
    // With a 1 s span, a position of 0.9999995 becomes exactly 1.0 and the tween completes now,
    // not a frame later. An endless tween has an infinite span and does not get here.
    if (pos >= c.span() - kEndEpsilon) pos = c.span();
    detail::Render(c, pos);
  }
  advancing_ = false;
  Cleanup();
}

TweenCore& TweenSystem::NewCore() {
  tweens_.push_back(std::make_unique<TweenCore>());
  TweenCore& c = *tweens_.back();
  c.id = ++lastId_;
  index_[c.id] = &c;
  return c;
}

Tween TweenSystem::AddTweener(float duration, Object* target, std::function<void()> capture,
                              std::function<void(float)> apply) {
  // Checked before NewCore, so a throw leaves no half-built tween in the lists.
  CheckSeconds(duration, "tween duration");
  TweenCore& c = NewCore();
  c.duration = duration;
  c.target.Reset(target);
  // Kept apart from the reference so that TargetGone can tell a target that has vanished from a
  // tween that had none to begin with.
  c.hasTarget = target != nullptr;
  c.capture = std::move(capture);
  c.apply = std::move(apply);
  return Tween(this, c.id);
}

Sequence TweenSystem::AddSequence() {
  TweenCore& c = NewCore();
  c.kind = TweenCore::Kind::kSequence;
  return Sequence(this, c.id);
}

TweenCore* TweenSystem::Find(uint64_t id) const {
  auto it = index_.find(id);
  return it == index_.end() ? nullptr : it->second;
}

void TweenSystem::KillCore(TweenCore& c, bool complete) {
  if (c.killed) return;
  // Rendering at the full span writes the end value and runs onComplete if it has not run yet. An
  // endless tween has no end to jump to and is just killed.
  if (complete && c.loops > 0) detail::Render(c, c.span());
  c.killed = true;
  // This may free c, so a caller must not touch it afterwards unless it has set advancing_.
  if (!advancing_) Cleanup();
}

int TweenSystem::Kill(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  const bool wasAdvancing = advancing_;
  advancing_ = true;  // callbacks run by completing may kill or create more
  // Indexing with a fresh size() each time copes with callbacks that append to tweens_, which
  // would invalidate iterators.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore& c = *tweens_[i];
    if (c.killed) continue;
    if (AimsAt(c, target)) {
      KillCore(c, complete);
      ++count;
    } else {
      count += KillNested(c, target);
    }
  }
  // Restores the old value instead of false, so a Kill made from a callback inside Advance leaves
  // the freeing to Advance.
  advancing_ = wasAdvancing;
  if (!advancing_) Cleanup();
  return count;
}

void TweenSystem::KillAll(bool complete) {
  const bool wasAdvancing = advancing_;
  advancing_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) KillCore(*tweens_[i], complete);
  advancing_ = wasAdvancing;
  if (!advancing_) Cleanup();
}

size_t TweenSystem::activeCount() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) {
    return !c->killed && !(c->completed && c->loops > 0);
  }));
}

// Nested tweens are freed with their sequence, so their ids must leave index_ too, or Find would
// return dangling pointers.
void TweenSystem::Forget(const TweenCore& c) {
  index_.erase(c.id);
  for (const TweenCore::Entry& e : c.entries) {
    if (e.tween) Forget(*e.tween);
  }
}

void TweenSystem::Cleanup() {
  auto done = [](const std::unique_ptr<TweenCore>& c) { return c->killed || (c->completed && c->loops > 0); };
  for (const auto& c : tweens_) {
    if (done(c)) Forget(*c);
  }
  std::erase_if(tweens_, done);
}

// ---- Sequences -------------------------------------------------------------------------------

TweenCore* TweenSystem::SequenceToEdit(uint64_t id) const {
  TweenCore* s = Find(id);
  if (!s || s->killed || s->kind != TweenCore::Kind::kSequence) return nullptr;
  // The position test also catches a sequence still in its delay, which has moved but not started.
  if (s->started || s->position > 0.0) throw std::logic_error("a sequence cannot change once it has started");
  return s;
}

void TweenSystem::PlaceTween(uint64_t sequence, uint64_t tween, Place how, double at) {
  TweenCore* s = SequenceToEdit(sequence);
  TweenCore* t = Find(tween);
  if (!s || !t || t->killed) return;
  if (t == s) throw std::logic_error("a sequence cannot contain itself");
  if (t->parent) throw std::logic_error("the tween is already in a sequence");
  if (t->loops < 0) throw std::logic_error("a tween that loops for ever cannot be in a sequence");
  if (t->started) throw std::logic_error("a tween that has started cannot join a sequence");
  // A cycle would make the cores own each other and the climb in GrowParents endless.
  for (const TweenCore* p = s->parent; p; p = p->parent) {
    if (p == t) throw std::logic_error("a sequence cannot contain one of its own parents");
  }
  auto owned = std::find_if(tweens_.begin(), tweens_.end(), [t](const auto& c) { return c.get() == t; });
  if (owned == tweens_.end()) return;

  // With a duration of 2 s, appending a 0.5 s tween places it at 2 and stretches the sequence to
  // 2.5; a join after that also starts at 2.
  switch (how) {
    case Place::kAppend: at = s->duration; break;
    case Place::kJoin: at = s->lastAddedAt; break;
    case Place::kInsert: CheckSeconds(at, "insert time"); break;
  }
  TweenCore::Entry entry;
  entry.at = at;
  // Only the ownership moves; the core keeps its address, so t and the pointer in index_ stay
  // valid.
  entry.tween = std::move(*owned);
  tweens_.erase(owned);
  t->parent = s;
  // Drops any delay the tween had already waited through on its own, since the sequence's playhead
  // now sets its time.
  t->position = 0.0;
  s->duration = std::max(s->duration, at + t->span());
  s->lastAddedAt = at;
  auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), at,
                              [](double a, const TweenCore::Entry& e) { return a < e.at; });
  s->entries.insert(pos, std::move(entry));
  GrowParents(*s);
}

void TweenSystem::PlaceCallback(uint64_t sequence, double at, std::function<void()> fn) {
  TweenCore* s = SequenceToEdit(sequence);
  if (!s) return;
  if (at < 0.0) at = s->duration;  // append
  CheckSeconds(at, "callback time");
  TweenCore::Entry entry;
  entry.at = at;
  entry.callback = std::move(fn);
  s->duration = std::max(s->duration, at);
  s->lastAddedAt = at;
  auto pos = std::upper_bound(s->entries.begin(), s->entries.end(), at,
                              [](double a, const TweenCore::Entry& e) { return a < e.at; });
  s->entries.insert(pos, std::move(entry));
  GrowParents(*s);
}

void TweenSystem::AddInterval(uint64_t sequence, double seconds, bool prepend) {
  CheckSeconds(seconds, "interval");
  TweenCore* s = SequenceToEdit(sequence);
  if (!s) return;
  if (prepend) {
    // Shifting all entries by the same amount keeps them sorted by time.
    for (TweenCore::Entry& e : s->entries) e.at += seconds;
    s->lastAddedAt += seconds;
  } else {
    // A join after the interval starts where the interval begins, while an append starts after it:
    // from 2 s, adding 1 s gives 2 and 3.
    s->lastAddedAt = s->duration;
  }
  s->duration += seconds;
  GrowParents(*s);
}

}  // namespace wk
