#pragma once
// The sky's time of day: a 24-hour clock that runs on scaled time, colours the main camera's
// sky and turns the sun light (the moon at night) across the sky, with the light's intensity
// following the hour: `lightIntensity` by full day, `moonlight` × that by night, blended over
// the hour around sunrise and sunset. The game sets lightIntensity per day phase and moves the
// clock by hours (AddHours); the renderer reads the light and ambientIntensity().
//
// Length of a day: dayLengthMinutes of scaled time make 24 hours. With alternating lengths the
// clock runs at the day length for that many minutes, then at the night length for that many
// minutes, and so on; a frame that crosses a switch runs each part at its own rate.
#include "platform/math/vector3.h"
#include "platform/render/color.h"
#include "platform/render/light.h"
#include "platform/scene/behaviour.h"

namespace wk {

// What the sky looks like at an hour.
struct SkyLighting {
  Color sky;
  Color light;
  Vector3 lightDirection;  // from the sun or moon towards the ground
  float lightIntensity = 0.0f;
  float ambientIntensity = 0.0f;
};

class SkyClock : public Behaviour {
 public:
  static constexpr float kSunrise = 6.0f;
  static constexpr float kSunset = 18.0f;

  float dayLengthMinutes = 24.0f;  // minutes of scaled time for 24 hours; 0 stops the clock
  float lightIntensity = 1.0f;     // of the sun by full day
  float moonlight = 0.4f;          // night light as a fraction of lightIntensity
  float dayAmbient = 0.55f;        // ambient light by full day and by night
  float nightAmbient = 0.25f;
  Ref<Light> sun;

  float hour() const { return hour_; }
  void SetHour(float h);
  // Adds (or with a negative value takes) hours, wrapping within 0..24.
  void AddHours(float h) { SetHour(hour_ + h); }
  bool isDay() const { return IsDay(hour_); }
  static bool IsDay(float hour) { return hour >= kSunrise && hour < kSunset; }

  // Throws std::invalid_argument unless both lengths are above 0 and finite. Starts on the
  // day length, from now.
  void StartAlternatingLengths(float dayMinutes, float nightMinutes);
  // Keeps the length in use now.
  void StopAlternatingLengths() { alternating_ = false; }
  bool isAlternating() const { return alternating_; }
  bool onNightLength() const { return onNight_; }

  SkyLighting LightingAt(float hour) const;
  SkyLighting Lighting() const { return LightingAt(hour_); }
  Color SkyColor() const { return Lighting().sky; }
  Color LightColor() const { return Lighting().light; }
  Vector3 LightDirection() const { return Lighting().lightDirection; }
  float ambientIntensity() const { return Lighting().ambientIntensity; }
  // Sets the main camera's sky and the sun's direction, colour and intensity for the current hour.
  void Apply();

 protected:
  void Update() override;

 private:
  // Moves the clock by `seconds` of scaled time at the current length.
  void Run(float seconds);

  float hour_ = 12.0f;
  bool alternating_ = false;
  bool onNight_ = false;
  float dayMinutes_ = 0.0f;
  float nightMinutes_ = 0.0f;
  float leftOfLength_ = 0.0f;  // seconds before the next switch
};

}  // namespace wk
