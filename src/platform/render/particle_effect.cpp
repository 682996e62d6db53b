/*
 * Steps a pool of particles on the CPU. Each step first ages and moves the live particles, then
 * emits new ones, so a newborn stays at its start point until the next step. Emit holds the live
 * count to the budget for both timed and manual emission, and SpawnOne relies on that. Colour and
 * size are worked out from age when asked for.
 */
#include "platform/render/particle_effect.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/scene/game_object.h"
#include "platform/time/time_state.h"

namespace wk {

int ParticleEffect::budget() const { return std::clamp(maxParticles, 0, kBudgetLimit); }

void ParticleEffect::Awake() {
  random_.Seed(randomSeed);
  particles_.reserve(static_cast<size_t>(budget()));
  if (playOnAwake) Play();
}

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

void ParticleEffect::Play() {
  if (particles_.capacity() < static_cast<size_t>(budget())) particles_.reserve(static_cast<size_t>(budget()));
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
}

void ParticleEffect::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleEffect::Emit(int count) {
  for (int i = 0; i < count && particleCount() < budget(); ++i) SpawnOne();
}

void ParticleEffect::SpawnOne() {
  const Transform& t = transform();
  Vector3 axis = t.TransformDirection(direction.normalized());
  if (axis.sqrMagnitude() == 0.0f) axis = t.up();
  // A direction inside the cone: tilt the axis by a random angle about a random perpendicular.
  Vector3 side = Vector3::Cross(axis, std::fabs(axis.y) < 0.99f ? Vector3::up() : Vector3::right()).normalized();
  // The random draws come in a fixed order (spin, tilt, offset), so reordering them changes what a
  // given seed produces.
  Quaternion spin = Quaternion::AngleAxis(random_.RangeFloat(0.0f, 360.0f), axis);
  Quaternion tilt = Quaternion::AngleAxis(random_.RangeFloat(0.0f, spreadAngle), spin * side);
  Vector3 dir = tilt * axis;
  Vector3 offset{random_.RangeFloat(-1, 1), random_.RangeFloat(-1, 1), random_.RangeFloat(-1, 1)};
  Particle p;
  p.position = t.position() + Vector3::ClampMagnitude(offset, 1.0f) * shapeRadius;
  p.velocity = dir * startSpeed;
  // The floor keeps age / lifetime in ColorOf and SizeOf from dividing by zero.
  p.lifetime = std::max(startLifetime, 0.01f);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move the live particles, dropping the dead ones in place (no allocation).
  const Vector3 fall{0, -gravity * dt, 0};
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += fall;
    p.position += p.velocity * dt;
    // kept never passes i, so no unread particle is overwritten.
    particles_[kept++] = p;
  }
  particles_.resize(kept);

  if (!playing_) return;
  if (isEmitting()) {
    // A one-shot effect emits only for what is left of its cycle: at 4.9 of 5 s, a 0.2 s step
    // emits for 0.1 s.
    float emitTime = loop ? dt : std::min(dt, duration - time_);
    emitCarry_ += std::max(emissionRate, 0.0f) * emitTime;
    // At 20 per second and 0.02 s steps, 0.4 is owed per step; the third step reaches 1.2, emits
    // one and keeps 0.2. Particles refused by a full budget are not owed later.
    int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
  time_ += dt;
  if (loop && duration > 0.0f && time_ >= duration) time_ = std::fmod(time_, duration);
  if (!loop && time_ >= duration && particles_.empty()) playing_ = false;
}

Color ParticleEffect::ColorOf(const Particle& p) const { return Color::Lerp(p.color, endColor, p.age / p.lifetime); }

float ParticleEffect::SizeOf(const Particle& p) const { return Mathf::Lerp(p.size, endSize, p.age / p.lifetime); }

}  // namespace wk
