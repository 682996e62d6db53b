#include "platform/render/sky_clock.h"

#include <algorithm>
#include <array>
#include <cmath>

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
  for (size_t i = 0; i + 1 < kKeys.size(); ++i) {
    if (hour <= kKeys[i + 1].hour) {
      float t = (hour - kKeys[i].hour) / (kKeys[i + 1].hour - kKeys[i].hour);
      return Color::Lerp(pick(kKeys[i]), pick(kKeys[i + 1]), t);
    }
  }
  return pick(kKeys.back());
}
}  // namespace

void SkyClock::SetHour(float h) {
  if (!std::isfinite(h)) return;
  hour_ = std::fmod(h, 24.0f);
  if (hour_ < 0.0f) hour_ += 24.0f;
}

Color SkyClock::SkyColor() const { return Interpolate(hour_, [](const SkyKey& k) { return k.sky; }); }
Color SkyClock::LightColor() const { return Interpolate(hour_, [](const SkyKey& k) { return k.light; }); }

Vector3 SkyClock::LightDirection() const {
  // The sun climbs from the east (+X) at sunrise to the west at sunset; the moon takes the
  // same path through the night, so there is always a light above the horizon.
  float t = isDay() ? (hour_ - kSunrise) / (kSunset - kSunrise) : std::fmod(hour_ - kSunset + 24.0f, 24.0f) / 12.0f;
  float a = t * Mathf::kPi;
  // Never quite on the horizon, so shadows stay a sensible length.
  float elevation = std::max(std::sin(a), 0.15f);
  Vector3 toSky = Vector3{std::cos(a), elevation, 0.35f}.normalized();
  return -toSky;
}

void SkyClock::Apply() {
  if (Camera* cam = Camera::Main(engine())) cam->backgroundColor = SkyColor();
  if (Light* l = sun.get()) {
    l->transform().SetRotation(Quaternion::LookRotation(LightDirection()));
    l->color = LightColor();
  }
}

void SkyClock::Update() {
  if (dayLengthMinutes > 0.0f) AddHours(Time::deltaTime() * 24.0f / (dayLengthMinutes * 60.0f));
  Apply();
}

}  // namespace wk
