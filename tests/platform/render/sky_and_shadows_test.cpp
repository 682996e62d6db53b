// The sky clock's day and night, and when shadows are drawn.
#include "platform/render/light.h"
#include "platform/render/shadow_plan.h"
#include "platform/render/sky_clock.h"
#include "render_fixture.h"

namespace wk {
namespace {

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
  EXPECT_NEAR(sky->hour(), 11.0f, 0.02f);
  Time::SetTimeScale(0.0f);
  Seconds(30);
  EXPECT_NEAR(sky->hour(), 11.0f, 0.02f) << "paused with the game";
  Time::SetTimeScale(1.0f);
}

TEST_F(SkyClockTest, ColoursTheSkyAndKeepsTheLightShiningDownWithoutTouchingItsIntensity) {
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
    EXPECT_LT(sun->transform().forward().y, -0.1f) << "at " << h;
  }
  EXPECT_FLOAT_EQ(sun->intensity, 0.3f);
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
    if (c.enabled) {
      EXPECT_FLOAT_EQ(plan.distance, c.distance);
    }
  }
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
  lamp->intensity = 5.0f;
  EXPECT_EQ(Light::FindSun(engine), bright);
  bright->gameObject().SetActive(false);
  EXPECT_EQ(Light::FindSun(engine), dim);
}

}  // namespace
}  // namespace wk
