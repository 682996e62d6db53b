/*
 * Works out the look of the sky from the hour alone, and moves the hour forward with scaled time.
 * LightingAt wraps the hour, blends colours from a key table and mixes intensities by a daylight
 * factor, changing no state. Update advances the clock first and then calls Apply, so the camera
 * and the sun show the hour just reached.
 */
#include "platform/render/sky_clock.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/camera.h"
#include "platform/scene/engine.h"
#include "platform/time/time_state.h"

namespace wk {
namespace {
struct SkyKey {
  float hour;
  Color sky;
  Color light;
};

// Hours must ascend and span 0 to 24, since Interpolate takes the first key at or past the hour.
// The first and last keys carry the same colours, so midnight shows no jump.
const std::array<SkyKey, 8> kKeys{{
    {0.0f, {0.02f, 0.03f, 0.09f}, {0.45f, 0.55f, 0.85f}},
    {5.0f, {0.05f, 0.06f, 0.16f}, {0.45f, 0.55f, 0.85f}},
    {6.5f, {0.92f, 0.58f, 0.42f}, {1.0f, 0.7f, 0.5f}},
    {8.5f, {0.49f, 0.69f, 0.86f}, {1.0f, 0.96f, 0.88f}},
    {16.5f, {0.49f, 0.69f, 0.86f}, {1.0f, 0.96f, 0.88f}},
    {18.5f, {0.86f, 0.46f, 0.36f}, {1.0f, 0.62f, 0.42f}},
    {20.0f, {0.05f, 0.06f, 0.16f}, {0.45f, 0.55f, 0.85f}},
    {24.0f, {0.02f, 0.03f, 0.09f}, {0.45f, 0.55f, 0.85f}},
}};

template <typename F>
Color Interpolate(float hour, F pick) {
  // Hour 7.5 lies between the keys 6.5 and 8.5, so t = 1.0 / 2.0 = 0.5, an even blend of the two.
  for (size_t i = 0; i + 1 < kKeys.size(); ++i) {
    if (hour <= kKeys[i + 1].hour) {
      float t = (hour - kKeys[i].hour) / (kKeys[i + 1].hour - kKeys[i].hour);
      return Color::Lerp(pick(kKeys[i]), pick(kKeys[i + 1]), t);
    }
  }
  return pick(kKeys.back());
}

float Wrap(float h) {
  // fmod keeps the sign of its input: -1 stays -1 and becomes 23, while 25 becomes 1.
  float w = std::fmod(h, 24.0f);
  return w < 0.0f ? w + 24.0f : w;
}

// 1 by full day, 0 by full night, smooth over the hour either side of sunrise and sunset.
float Daylight(float hour) {
  auto smooth = [](float edge, float h) {
    const float t = std::clamp((h - (edge - 0.5f)) / 1.0f, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
  };
  return smooth(SkyClock::kSunrise, hour) * (1.0f - smooth(SkyClock::kSunset, hour));
}

Vector3 LightDirectionAt(float hour) {
  // The sun climbs from the east (+X) at sunrise to the west at sunset; the moon takes the
  // same path through the night, so there is always a light above the horizon.
  float t = SkyClock::IsDay(hour) ? (hour - SkyClock::kSunrise) / (SkyClock::kSunset - SkyClock::kSunrise)
                                  : std::fmod(hour - SkyClock::kSunset + 24.0f, 24.0f) / 12.0f;
  // Half a turn from +X to -X. At midnight t = (0 - 18 + 24) / 12 = 0.5, which puts the moon at
  // its highest.
  float a = t * Mathf::kPi;
  // Never quite on the horizon, so shadows stay a sensible length.
  float elevation = std::max(std::sin(a), 0.15f);
  Vector3 toSky = Vector3{std::cos(a), elevation, 0.35f}.normalized();
  return -toSky;
}
}  // namespace

void SkyClock::SetHour(float h) {
  // A NaN or infinite hour would spoil all later additions, so the clock keeps its present hour.
  if (!std::isfinite(h)) return;
  hour_ = Wrap(h);
}

SkyLighting SkyClock::LightingAt(float hour) const {
  const float h = std::isfinite(hour) ? Wrap(hour) : hour_;
  const float day = Daylight(h);
  SkyLighting s;
  s.sky = Interpolate(h, [](const SkyKey& k) { return k.sky; });
  s.light = Interpolate(h, [](const SkyKey& k) { return k.light; });
  s.lightDirection = LightDirectionAt(h);
  s.lightIntensity = lightIntensity * (moonlight + (1.0f - moonlight) * day);
  s.ambientIntensity = nightAmbient + (dayAmbient - nightAmbient) * day;
  return s;
}

void SkyClock::StartAlternatingLengths(float dayMinutes, float nightMinutes) {
  // Negated comparisons also reject NaN, which a plain `<= 0` would let through.
  if (!(dayMinutes > 0.0f) || !(nightMinutes > 0.0f) || !std::isfinite(dayMinutes) || !std::isfinite(nightMinutes)) {
    throw std::invalid_argument("day and night lengths must be above 0 minutes");
  }
  alternating_ = true;
  onNight_ = false;
  dayMinutes_ = dayMinutes;
  nightMinutes_ = nightMinutes;
  dayLengthMinutes = dayMinutes;
  leftOfLength_ = dayMinutes * 60.0f;
}

void SkyClock::Apply() {
  const SkyLighting s = Lighting();
  if (Camera* cam = Camera::Main(engine())) cam->backgroundColor = s.sky;
  if (Light* l = sun.get()) {
    l->transform().SetRotation(Quaternion::LookRotation(s.lightDirection));
    l->color = s.light;
    l->intensity = s.lightIntensity;
  }
}

void SkyClock::Run(float seconds) {
  // With 24 minutes to the day, 60 seconds give 60 * 24 / 1440 = 1 hour.
  if (dayLengthMinutes > 0.0f) AddHours(seconds * 24.0f / (dayLengthMinutes * 60.0f));
}

void SkyClock::Update() {
  float dt = Time::deltaTime();
  // With 3 s left of the day length and dt = 5, 3 s run at the day rate and 2 s at the night rate.
  // A long frame may cross several switches. While alternating, this loop uses up dt, leaving the
  // Run below it for a single fixed length.
  while (alternating_ && dt > 0.0f) {
    const float part = std::min(dt, leftOfLength_);
    Run(part);
    dt -= part;
    leftOfLength_ -= part;
    if (leftOfLength_ <= 0.0f) {
      onNight_ = !onNight_;
      dayLengthMinutes = onNight_ ? nightMinutes_ : dayMinutes_;
      leftOfLength_ = dayLengthMinutes * 60.0f;
    }
  }
  if (dt > 0.0f) Run(dt);
  Apply();
}

}  // namespace wk
