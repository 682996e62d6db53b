// Settings, counters, rotating indices and the run-time texts of the progression facade.
#include <gtest/gtest.h>

#include "persistence/controller.h"
#include "persistence/hx_player_prefs.h"
#include "platform/render/quality_settings.h"
#include "support/progression_fixture.h"

namespace wk {
namespace {

// Covers quality, volumes, name, counters, rotating indices and the run-time texts of the facade.
// Quality is applied to the engine's QualitySettings as well as stored; volumes, name and death
// position sit in the store under plain keys, while counters and indices go through HxPlayerPrefs.
// The rotating getters change what they read, so the number and order of calls matter in their
// tests.
class ControllerSettingsTest : public test::ProgressionTest {};

// A value passed to SetQuality with its expected effect on the engine, on the store and on the
// next read.
struct QualityCase {
  // An int and not the enum, so that values outside the enum can be passed too.
  int quality;
  int textureStep;
  float shadowDistance;
  int32_t stored;
  Constants::Quality readsAs;
};

class ControllerQualityTest : public ControllerSettingsTest, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(ControllerQualityTest, AppliesTheTableAndStoresTheValue) {
  const QualityCase& c = GetParam();
  QualitySettings::SetMasterTextureLimit(1);  // something other than every expected value
  QualitySettings::SetShadowDistance(7.0f);
  Controller::SetQuality(c.quality);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), c.textureStep);
  EXPECT_EQ(QualitySettings::shadowDistance(), c.shadowDistance);
  EXPECT_EQ(HxPlayerPrefs::GetInt("qkla-2eowpq"), c.stored);
  EXPECT_EQ(Controller::GetQuality(), c.readsAs);
}

// Both 3 and -2 lie outside the known levels, one on each side. They get the high settings and are
// stored as -1, not as given, and -1 reads back as high.
INSTANTIATE_TEST_SUITE_P(
    Levels, ControllerQualityTest,
    ::testing::Values(QualityCase{Constants::kQualityHigh, 0, 50.0f, 0, Constants::kQualityHigh},
                      QualityCase{Constants::kQualityMedium, 1, 25.0f, 1, Constants::kQualityMedium},
                      QualityCase{Constants::kQualityLow, 2, 0.0f, 2, Constants::kQualityLow},
                      QualityCase{3, 0, 50.0f, -1, Constants::kQualityHigh},
                      QualityCase{-2, 0, 50.0f, -1, Constants::kQualityHigh}));

TEST_F(ControllerSettingsTest, ANewInstallationReadsHighQualityAndNoName) {
  EXPECT_EQ(Controller::GetQuality(), Constants::kQualityHigh);
  EXPECT_EQ(Controller::GetUserName(), "");
  // SetQuality would have stored -1 for an unknown level, so 9 has to be written directly to test
  // the getter's own fallback.
  HxPlayerPrefs::SetInt("qkla-2eowpq", 9);
  EXPECT_EQ(Controller::GetQuality(), Constants::kQualityHigh);
}

TEST_F(ControllerSettingsTest, VolumesNameAndDeathPositionAreKeptPlain) {
  Controller::SetMusicValue(0.25f);
  Controller::SetSFXValue(0.5f);
  Controller::SetUserName("小明");
  // The components are joined by commas in their short form: -2.0f becomes -2, and 0.1f becomes
  // 0.1 without the digits of its inexact binary value.
  Controller::SetDeathPosition(Vector3(1.5f, -2.0f, 0.1f));
  EXPECT_EQ(prefs.store.GetFloat("Music"), 0.25f);
  EXPECT_EQ(prefs.store.GetFloat("SFX"), 0.5f);
  EXPECT_EQ(prefs.store.GetString("NKJDkasdoasidqwowioi"), "小明");
  EXPECT_EQ(prefs.store.GetString("deathPosKey"), "1.5,-2,0.1");
  EXPECT_EQ(Controller::GetMusicValue(), 0.25f);
  EXPECT_EQ(Controller::GetSFXValue(), 0.5f);
  EXPECT_EQ(Controller::GetUserName(), "小明");
}

TEST_F(ControllerSettingsTest, CountersAndIndicesAreEncoded) {
  Controller::UpdateRestartCount();
  Controller::UpdateRestartCount();
  Controller::SetBackgroundMusicIndex(3);
  EXPECT_EQ(HxPlayerPrefs::GetInt("RSdkasldlPKaldlwl;llk"), 2);
  EXPECT_EQ(Controller::GetRestartCount(), 2);
  EXPECT_EQ(HxPlayerPrefs::GetInt("backgounrMusicIndexKey"), 3);
  EXPECT_EQ(Controller::GetBackgroundMusicIndex(), 3);
}

struct RotationCase {
  const char* name;
  // Takes the number of entries, returns the index to use now and stores the one for the following
  // call.
  int32_t (*next)(int32_t);
  const char* key;
};

class ControllerRotationTest : public ControllerSettingsTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(ControllerRotationTest, CyclesThroughTheCount) {
  std::vector<int32_t> got;
  for (int i = 0; i < 7; ++i) got.push_back(GetParam().next(3));
  EXPECT_EQ(got, (std::vector<int32_t>{0, 1, 2, 0, 1, 2, 0}));
  // After seven calls the last index returned is 0, and the key already holds 1 for the next call.
  EXPECT_EQ(HxPlayerPrefs::GetInt(GetParam().key), 1);
}

TEST_P(ControllerRotationTest, AStoredIndexPastTheCountStartsAgainAtZero) {
  // An index past the end restarts at 0; a remainder would give 7 % 3 = 1 instead. For the -4
  // below, C++ would even give -4 % 3 = -1, which is no valid index.
  HxPlayerPrefs::SetInt(GetParam().key, 7);  // left by a build with more entries
  EXPECT_EQ(GetParam().next(3), 0);
  EXPECT_EQ(GetParam().next(3), 1);
  HxPlayerPrefs::SetInt(GetParam().key, -4);
  EXPECT_EQ(GetParam().next(3), 0);
}

TEST_P(ControllerRotationTest, ASingleEntryAlwaysReadsZero) {
  // With one entry the following index has to wrap to 0 at once, or the second call would point
  // past the end.
  EXPECT_EQ(GetParam().next(1), 0);
  EXPECT_EQ(GetParam().next(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Indices, ControllerRotationTest,
                         ::testing::Values(RotationCase{"StartClip", Controller::GetStartClipIndex, "SCKLskdalsk"},
                                           RotationCase{"AttackClip", Controller::GetAttackClipIndex, "ACLKasldkldksl"},
                                           RotationCase{"Wise", Controller::GetWiseIndex, "WMKSDaspdoa-0-0-"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerSettingsTest, TheDayTimePhaseRunsZeroToThreeAndBack) {
  std::vector<int32_t> phases;
  for (int i = 0; i < 6; ++i) {
    // Takes no value: each call moves the phase on by one. The unset phase counts as 0, so the
    // first result is 1.
    Controller::SetDayTimeValue();
    phases.push_back(Controller::GetDayTimeValue());
  }
  EXPECT_EQ(phases, (std::vector<int32_t>{1, 2, 3, 0, 1, 2}));
  // Reads the raw value after the step from 3, which shows that the wrapped 0 is stored and not
  // merely worked out on reading.
  HxPlayerPrefs::SetInt("dHxlwadjkasjaskjd", 3);
  Controller::SetDayTimeValue();
  EXPECT_EQ(HxPlayerPrefs::GetInt("dHxlwadjkasjaskjd"), 0);
}

TEST_F(ControllerSettingsTest, ThePlayerAttackTypeToggles) {
  EXPECT_EQ(Controller::GetPlayerAttackType(), 0);
  // Also takes no argument; it flips the stored value between 0 and 1, so calling it twice
  // restores the first type.
  Controller::SetPlayerAttackType();
  EXPECT_EQ(HxPlayerPrefs::GetInt("PAalsdkasldjsa"), 1);
  Controller::SetPlayerAttackType();
  EXPECT_EQ(HxPlayerPrefs::GetInt("PAalsdkasldjsa"), 0);
}

TEST_F(ControllerSettingsTest, SetIdsFillsEachTextFromItsArgument) {
  // The seven arguments are all texts, so the compiler would accept two of them swapped. Giving
  // each a different value makes a mix-up visible.
  Controller::SetIds("老虎", "Title", "ios.id", "google.id", "amazon.id", "12345", "share me");
  EXPECT_EQ(Controller::mainCharacter, "老虎");
  EXPECT_EQ(Controller::gameTitleMenu, "Title");
  EXPECT_EQ(Controller::appleBundleId, "ios.id");
  EXPECT_EQ(Controller::googlePackageName, "google.id");
  EXPECT_EQ(Controller::amazonPackageName, "amazon.id");
  EXPECT_EQ(Controller::appleId, "12345");
  EXPECT_EQ(Controller::shareMsg, "share me");
}

}  // namespace
}  // namespace wk
