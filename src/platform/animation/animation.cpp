/*
 * Keeps one playback state per clip name and moves the enabled ones forward on each update. Play
 * rewinds all states and enables one; Update advances the enabled states first and relays the
 * collected events only afterwards, so receivers can change the state list without breaking the
 * loop. Enabling the component registers it with the AnimationSystem; disabling removes it and
 * rewinds its states.
 */
#include "platform/animation/animation.h"

#include <algorithm>

#include "platform/animation/animation_event_relay.h"
#include "platform/animation/animation_event_window.h"
#include "platform/animation/animation_system.h"
#include "platform/scene/engine.h"

namespace wk {

WrapMode Animation::Resolve(const AnimationClip& c) const {
  if (wrapMode != WrapMode::kDefault) return wrapMode;
  return c.wrapMode() != WrapMode::kDefault ? c.wrapMode() : WrapMode::kOnce;
}

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string name) {
  if (!c) return;
  if (name.empty()) name = c->name();
  AnimationState s;
  s.name = std::move(name);
  // Resolved once, when the clip is added: a later change of the component's wrapMode does not
  // reach this state.
  s.wrapMode = Resolve(*c);
  s.clip = std::move(c);
  // Replacing overwrites the whole state, so a clip that was playing under this name stops and
  // loses its time and speed.
  if (AnimationState* existing = GetState(s.name)) {
    *existing = std::move(s);
  } else {
    states_.push_back(std::move(s));
  }
}

void Animation::RemoveClip(std::string_view name) {
  states_.erase(std::remove_if(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.name == name; }),
                states_.end());
}

AnimationState* Animation::GetState(std::string_view name) {
  for (AnimationState& s : states_) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimationState* Animation::GetState(std::string_view name) const {
  return const_cast<Animation*>(this)->GetState(name);
}

bool Animation::Play() {
  if (!clip) return false;
  if (!GetState(clip->name())) AddClip(clip);
  return Play(clip->name());
}

bool Animation::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  if (!target) return false;
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
  }
  target->enabled = true;
  target->fresh = true;
  return true;
}

void Animation::Stop() {
  for (AnimationState& s : states_) {
    s.enabled = false;
    s.time = 0.0f;
  }
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = GetState(name)) {
    s->enabled = false;
    s->time = 0.0f;
  }
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = GetState(name);
  return s && s->enabled;
}

bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::Advance(AnimationState& s, double step, std::vector<const AnimationEvent*>& out) {
  const double length = s.clip->length();
  const double from = s.time;
  const double to = from + step * s.speed;
  // Written as a negation so that a NaN speed stops here too; a speed of 0 or below leaves time
  // and fresh as they are.
  if (!(to > from)) return;
  EventPassMode mode = EventPassMode::kSingle;
  if (s.wrapMode == WrapMode::kLoop) mode = EventPassMode::kRepeat;
  if (s.wrapMode == WrapMode::kPingPong) mode = EventPassMode::kPingPong;
  // Seconds become passes: a 2 s looping clip stepping from 1.9 to 2.1 covers 0.95 to 1.05, which
  // fires an event at 0.97 and then one at 0.02 of the next pass.
  CollectPassedEvents(s.clip->events(), from / length, to / length, s.fresh, mode, out);
  s.fresh = false;
  s.time = static_cast<float>(to);
  if ((s.wrapMode == WrapMode::kOnce || s.wrapMode == WrapMode::kDefault) && to >= length - 1e-9) {
    s.enabled = false;
    s.time = 0.0f;
  }
}

void Animation::Update(float deltaTime) {
  if (!(deltaTime > 0.0f)) return;
  std::vector<const AnimationEvent*> events;
  std::vector<std::shared_ptr<const AnimationClip>> holding;  // receivers may remove clips
  for (AnimationState& s : states_) {
    if (!s.enabled) continue;
    const size_t before = events.size();
    Advance(s, deltaTime, events);
    if (events.size() > before) holding.push_back(s.clip);
  }
  for (const AnimationEvent* e : events) RelayAnimationEvent(gameObject(), *e);
}

void Animation::OnEnable() {
  AnimationSystem::Ensure(engine()).Add(*this);
  if (playAutomatically && clip) Play();
}

void Animation::OnDisable() {
  // Looks the system up without Ensure, so that disabling never creates one.
  if (auto* system = engine().GetSystem<AnimationSystem>()) system->Remove(*this);
  Stop();
}

}  // namespace wk
