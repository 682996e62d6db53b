/*
 * Implements the handles that configure and control animations owned by the tween system. A handle
 * holds just a system pointer and an id, and core() looks the animation up afresh on each use, so
 * calls on a finished or default handle fall through. Sequence methods pass ids on to the system,
 * which does the placing.
 */
#include "platform/ui/tween.h"

#include <cmath>
#include <stdexcept>

#include "platform/ui/tween_core.h"
#include "platform/ui/tween_system.h"

namespace wk {

detail::TweenCore* Tween::core() const {
  detail::TweenCore* c = system_ ? system_->Find(id_) : nullptr;
  // A killed core can still be found by its id, so it is treated here as gone.
  return c && !c->killed ? c : nullptr;
}

bool Tween::IsActive() const {
  detail::TweenCore* c = core();
  // A completed tween inside a sequence still counts as active, since the sequence may loop and
  // play it again.
  return c && !(c->parent == nullptr && c->completed && c->loops > 0);
}

// IsActive() being true guarantees that core() is not null.
bool Tween::IsPlaying() const { return IsActive() && !core()->paused; }

float Tween::Duration() const {
  detail::TweenCore* c = core();
  return c ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::Elapsed() const {
  detail::TweenCore* c = core();
  return c ? static_cast<float>(c->position) : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
  if (detail::TweenCore* c = core()) c->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Checked before the lookup, so a bad argument throws even on an inactive handle.
  if (!std::isfinite(seconds) || seconds < 0.0f) throw std::invalid_argument("tween delay must be finite and >= 0");
  if (detail::TweenCore* c = core()) c->delay = seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (loops == 0 || loops < -1) throw std::invalid_argument("tween loops must be -1 (for ever) or at least 1");
  if (detail::TweenCore* c = core()) {
    // Throws before anything is written, leaving the old loop settings intact.
    if (loops < 0 && c->parent) throw std::logic_error("a tween in a sequence cannot loop for ever");
    c->loops = loops;
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (detail::TweenCore* c = core()) c->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetTarget(Object* target) {
  if (detail::TweenCore* c = core()) {
    c->target.Reset(target);
    // Records that a target was given, which an empty reference alone could not tell.
    c->hasTarget = target != nullptr;
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (detail::TweenCore* c = core()) c->onComplete = std::move(fn);
  return *this;
}

void Tween::Pause() {
  if (detail::TweenCore* c = core()) c->paused = true;
}

void Tween::Play() {
  if (detail::TweenCore* c = core()) c->paused = false;
}

void Tween::Kill(bool complete) {
  if (detail::TweenCore* c = core()) system_->KillCore(*c, complete);
}

Sequence& Sequence::Append(const Tween& t) {
  if (system_) system_->PlaceTween(id_, t.id(), TweenSystem::Place::kAppend, 0.0);
  return *this;
}

Sequence& Sequence::Join(const Tween& t) {
  if (system_) system_->PlaceTween(id_, t.id(), TweenSystem::Place::kJoin, 0.0);
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& t) {
  if (system_) system_->PlaceTween(id_, t.id(), TweenSystem::Place::kInsert, at);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (system_) system_->AddInterval(id_, seconds, false);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (system_) system_->AddInterval(id_, seconds, true);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  // A time of -1.0 stands for the append case; it cannot clash with InsertCallback, which rejects
  // negative times.
  if (system_) system_->PlaceCallback(id_, -1.0, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
  if (!std::isfinite(at) || at < 0.0f) throw std::invalid_argument("callback time must be finite and >= 0");
  if (system_) system_->PlaceCallback(id_, at, std::move(fn));
  return *this;
}

}  // namespace wk
