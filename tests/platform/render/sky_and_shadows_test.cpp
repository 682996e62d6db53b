// The sky clock's day and night, and when shadows are drawn.
#include "platform/render/light.h"
#include "platform/render/shadow_plan.h"
#include "platform/render/sky_clock.h"
#include "render_fixture.h"

namespace wk {
namespace {

// Checks the clock that moves the hour, colours the sky and drives its light, and then the rules
// that decide whether shadows are drawn. The clock tests set an hour or a day length, run frames
// and read back the hour, the light and the camera's background. LightingAt answers for a given
// hour without a frame, while the light itself changes when a frame runs. The shadow tests change
// a light and the quality setting, then ask for a fresh plan.
class SkyClockTest : public test::RenderTest {
 protected:
  SkyClock* sky = nullptr;
  Light* sun = nullptr;
  void SetUp() override {
    RenderTest::SetUp();
    sun = engine.CreateGameObject("sun")->AddComponent<Light>();
    sun->intensity = 0.3f;
    sky = engine.CreateGameObject("sky")->AddComponent<SkyClock>();
    sky->sun = sun;
  }
};

TEST_F(SkyClockTest, HoursWrapAroundTheDay) {
  struct Case {
    float start, add, hour;
    bool day;
  };
  // 22 + 4.5 = 26.5 wraps to 2.5, and 1 - 2 = -1 wraps to 23. The last two cases pin the limits of
  // the day: 6 already belongs to it, 18 no longer does.
  for (Case c : {Case{12, 4.5f, 16.5f, true}, Case{22, 4.5f, 2.5f, false}, Case{1, -2, 23, false}, Case{4, 18, 22, false},
                 Case{0, 6, 6, true}, Case{0, 18, 18, false}}) {
    sky->SetHour(c.start);
    sky->AddHours(c.add);
    EXPECT_NEAR(sky->hour(), c.hour, 1e-4f) << c.start << " + " << c.add;
    EXPECT_EQ(sky->isDay(), c.day) << c.hour;
  }
}

TEST_F(SkyClockTest, RunsOnScaledTimeAtItsDayLength) {
  sky->dayLengthMinutes = 2.4f;  // ten hours a minute
  sky->SetHour(6);
  Seconds(30);
  // 2.4 minutes are 144 s for 24 hours, so an hour takes 6 s and 30 s add 5 to the starting 6.
  EXPECT_NEAR(sky->hour(), 11.0f, 0.02f);
  Time::SetTimeScale(0.0f);
  Seconds(30);
  EXPECT_NEAR(sky->hour(), 11.0f, 0.02f) << "paused with the game";
  Time::SetTimeScale(1.0f);
}

TEST_F(SkyClockTest, ColoursTheSkyAndKeepsTheLightShiningDown) {
  // A length of zero keeps the clock at the hour set, so the frame lights exactly that hour.
  sky->dayLengthMinutes = 0.0f;
  sky->SetHour(12);
  Frames(1);
  float noon = camera->backgroundColor.grayscale();
  sky->SetHour(0);
  Frames(1);
  float midnight = camera->backgroundColor.grayscale();
  EXPECT_GT(noon, midnight + 0.3f);
  for (float h = 0.0f; h < 24.0f; h += 1.5f) {
    sky->SetHour(h);
    Frames(1);
    // This holds at night too, when the same light stands in for the moon. Pointing level or
    // upwards, it would leave the ground dark.
    EXPECT_LT(sun->transform().forward().y, -0.1f) << "at " << h;
  }
}

TEST_F(SkyClockTest, TheLightsIntensityFollowsTheHourFromTheDayPhasesValue) {
  sky->dayLengthMinutes = 0.0f;
  sky->lightIntensity = 0.7f;
  sky->moonlight = 0.4f;
  struct Case {
    float hour, light;
    bool brighterAmbientThanNight;
  };
  // Night light is 0.7 * 0.4 = 0.28. At 6 and 18 the light is midway, (0.7 + 0.28) / 2 = 0.49, and
  // an hour to the day's side of them it is full.
  for (Case c : {Case{12, 0.7f, true}, Case{0, 0.28f, false}, Case{3, 0.28f, false}, Case{6, 0.49f, true},
                 Case{18, 0.49f, true}, Case{7, 0.7f, true}, Case{17, 0.7f, true}, Case{19, 0.28f, false}}) {
    const SkyLighting at = sky->LightingAt(c.hour);
    EXPECT_NEAR(at.lightIntensity, c.light, 1e-4f) << c.hour;
    EXPECT_EQ(at.ambientIntensity > sky->nightAmbient + 1e-4f, c.brighterAmbientThanNight) << c.hour;
  }
  EXPECT_NEAR(sky->LightingAt(36).lightIntensity, 0.7f, 1e-4f) << "hours wrap";
  sky->SetHour(0);
  Frames(1);
  EXPECT_NEAR(sun->intensity, 0.28f, 1e-4f) << "the clock puts it on its light";
  EXPECT_NEAR(sky->ambientIntensity(), sky->nightAmbient, 1e-4f);
}

TEST_F(SkyClockTest, AlternatingLengthsSwitchAfterTheMinutesOfEach) {
  sky->SetHour(0);
  sky->StartAlternatingLengths(2.0f, 1.0f);  // 24 hours in 2 minutes, then 24 hours in 1 minute
  Seconds(60.0);
  // Half of the first length of 2 minutes has passed, so half a day.
  EXPECT_NEAR(sky->hour(), 12.0f, 0.05f);
  EXPECT_FALSE(sky->onNightLength());
  Seconds(60.0);
  EXPECT_TRUE(sky->onNightLength());
  // A switch writes the length now in use into dayLengthMinutes, so a value set there by hand does
  // not outlast it.
  EXPECT_FLOAT_EQ(sky->dayLengthMinutes, 1.0f);
  Seconds(30.0);
  EXPECT_NEAR(sky->hour(), 12.0f, 0.05f) << "twice as fast on the night length";
  Seconds(30.0);
  EXPECT_FALSE(sky->onNightLength()) << "and back after its minute";
  EXPECT_FLOAT_EQ(sky->dayLengthMinutes, 2.0f);
}

TEST_F(SkyClockTest, AFrameAcrossASwitchRunsEachPartAtItsOwnRate) {
  sky->SetHour(0);
  sky->StartAlternatingLengths(1.0f, 0.5f);
  engine.Frame(0.1);  // let the clock start
  // The first frame moved the hour, which is set back here, but its 0.1 s still counts towards the
  // first minute. That leaves 59.9 s before the switch.
  sky->SetHour(0);
  // A frame's delta is capped by this value, so it has to be raised for one frame to carry 60.9 s.
  engine.time().maximumDeltaTime = 100.0f;
  engine.Frame(59.9 + 1.0);  // 59.9 s at 24 h a minute is 23.96 h; 1 s more at 48 h a minute
  // 23.96 + 0.8 = 24.76 wraps to 0.76. Running the whole frame at the first rate would give 60.9 *
  // 0.4 = 24.36, so 0.36, well outside the tolerance.
  EXPECT_NEAR(sky->hour(), std::fmod(59.9f * 0.4f + 1.0f * 0.8f, 24.0f), 0.01f);
  EXPECT_THROW(sky->StartAlternatingLengths(0.0f, 1.0f), std::invalid_argument);
  EXPECT_THROW(sky->StartAlternatingLengths(1.0f, -1.0f), std::invalid_argument);
  EXPECT_TRUE(sky->onNightLength()) << "a refused start changes nothing";
}

class ShadowPlanTest : public test::RenderTest {};

TEST_F(ShadowPlanTest, ShadowsNeedAShadowCastingSunAndAShadowDistance) {
  Light* sun = engine.CreateGameObject("sun")->AddComponent<Light>();
  struct Case {
    const char* what;
    LightShadows shadows;
    float distance;
    bool enabled, soft;
  };
  // Shadows need both a casting light and a distance above 0, so a soft sun at distance 0 still
  // gets none, and soft is false whenever the plan is off.
  const Case cases[] = {
      {"high quality", LightShadows::kSoft, 50, true, true},
      {"medium quality, hard", LightShadows::kHard, 25, true, false},
      {"low quality", LightShadows::kSoft, 0, false, false},
      {"light casts none", LightShadows::kNone, 50, false, false},
  };
  for (const Case& c : cases) {
    sun->shadows = c.shadows;
    QualitySettings::SetShadowDistance(c.distance);
    ShadowPlan plan = ShadowPlan::For(sun);
    EXPECT_EQ(plan.enabled, c.enabled) << c.what;
    EXPECT_EQ(plan.soft, c.soft) << c.what;
    // The distance is compared only for a plan that is on, so the test asks nothing of it for one
    // that is off.
    if (c.enabled) {
      EXPECT_FLOAT_EQ(plan.distance, c.distance);
    }
  }
  // The last case left the light casting none. With soft shadows and the distance back, the
  // disabled component is the one reason left for a plan that is off.
  sun->shadows = LightShadows::kSoft;
  QualitySettings::SetShadowDistance(50);
  sun->set_enabled(false);
  EXPECT_FALSE(ShadowPlan::For(sun).enabled) << "disabled sun";
  EXPECT_FALSE(ShadowPlan::For(nullptr).enabled) << "no sun";
}

TEST_F(ShadowPlanTest, TheSunIsTheBrightestEnabledDirectionalLight) {
  Light* dim = engine.CreateGameObject("dim")->AddComponent<Light>();
  dim->intensity = 0.3f;
  Light* bright = engine.CreateGameObject("bright")->AddComponent<Light>();
  bright->intensity = 0.9f;
  Light* lamp = engine.CreateGameObject("lamp")->AddComponent<Light>();
  lamp->type = LightType::kPoint;
  // The lamp is the brightest of the three, so choosing by intensity alone would pick it.
  lamp->intensity = 5.0f;
  EXPECT_EQ(Light::FindSun(engine), bright);
  // An inactive object takes its light out of the choice, though the light component itself stays
  // enabled.
  bright->gameObject().SetActive(false);
  EXPECT_EQ(Light::FindSun(engine), dim);
}

}  // namespace
}  // namespace wk
