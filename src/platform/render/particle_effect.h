#pragma once
// A simple CPU particle emitter (smoke, sparks, rain, spell flashes), drawn as camera-facing
// billboards. Particles live in world space, so moving the emitter leaves a trail. Emission
// never exceeds `maxParticles` live particles; the storage is reserved once.
//
// Playback: Play starts a cycle of `duration` seconds of scaled time; a looping effect starts
// over, a one-shot one stops emitting and stops playing once its last particle has died.
// Stop ends playing at once and lets the live particles fade out (Stop(true) removes them).
#include <cstdint>
#include <vector>

#include "platform/math/random.h"
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/scene/behaviour.h"

namespace wk {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color;
};

class ParticleEffect : public Behaviour {
 public:
  static constexpr int kBudgetLimit = 10000;

  float emissionRate = 20.0f;  // particles per second while emitting
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1.5f;
  float startSpeed = 2.0f;
  float startSize = 0.3f;
  float endSize = 0.1f;
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  Vector3 direction = Vector3::up();  // local emission axis
  float spreadAngle = 25.0f;          // degrees around the axis
  float shapeRadius = 0.1f;           // particles start within this sphere around the emitter
  float gravity = 0.0f;               // downward acceleration (negative rises)
  int maxParticles = 200;
  uint32_t randomSeed = 1;

  void Play();
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits `count` particles at once (within the budget), playing or not.
  void Emit(int count);
  // Advances the effect by `dt` seconds; Update calls it with the frame's scaled time.
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && (loop || time_ < duration); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Colour and size of a particle at its age, as drawn.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  int budget() const;
  void SpawnOne();

  std::vector<Particle> particles_;
  Random random_;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;  // fractional particles owed to the next step
  bool playing_ = false;
};

}  // namespace wk
