#pragma once
// The sky's time of day: a 24-hour clock that runs on scaled time, colours the main camera's
// sky and turns the sun light (the moon at night) across the sky. It leaves the light's
// intensity alone, which the game sets per day phase.
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/render/light.h"
#include "platform/scene/behaviour.h"

namespace wk {

class SkyClock : public Behaviour {
 public:
  static constexpr float kSunrise = 6.0f;
  static constexpr float kSunset = 18.0f;

  float dayLengthMinutes = 24.0f;  // minutes of scaled time for 24 hours; 0 stops the clock
  Ref<Light> sun;

  float hour() const { return hour_; }
  void SetHour(float h);
  // Adds (or with a negative value takes) hours, wrapping within 0..24.
  void AddHours(float h) { SetHour(hour_ + h); }
  bool isDay() const { return hour_ >= kSunrise && hour_ < kSunset; }

  Color SkyColor() const;
  Color LightColor() const;
  // Direction the light shines in (from the sun or moon towards the ground).
  Vector3 LightDirection() const;
  // Sets the main camera's sky and the sun's direction and colour for the current hour.
  void Apply();

 protected:
  void Update() override;

 private:
  float hour_ = 12.0f;
};

}  // namespace wk
