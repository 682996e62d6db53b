/*
 * Gives each progression test a known starting state by resetting process-wide statics before and
 * after it, and by replacing the multiplier's clock with the fixture's own time.
 */
#include "support/progression_fixture.h"

#include <ctime>

#include "persistence/controller.h"
#include "persistence/points_multiplier_controller.h"
#include "platform/render/quality_settings.h"

namespace wk::test {
namespace {

// A fixed local noon, well away from daylight-saving switches.
std::chrono::system_clock::time_point FixedLocalNoon() {
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 4;  // May
  local.tm_mday = 10;
  local.tm_hour = 12;
  // A negative value lets mktime work out whether daylight-saving time applies.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

void ResetProgressionRunTimeState() {
  Controller::isInitialized = false;
  Controller::adManagerInit = nullptr;
  Controller::gameFlowHooks.reset();
  Controller::cutSceneStoryNumber = 14;
  Controller::SetIds("", "", "", "", "", "", "");
  PointsMultiplierController::timeInMinutesFor2X = 10;
  PointsMultiplierController::maxDuration = 0.0f;
  PointsMultiplierController::SetClock(nullptr);
  QualitySettings::SetMasterTextureLimit(0);
  QualitySettings::SetShadowDistance(50.0f);
}

ProgressionTest::ProgressionTest() : now(FixedLocalNoon()) {
  ResetProgressionRunTimeState();
  // Installed after the reset, which clears the clock. The lambda reads this fixture's member, so
  // the destructor's reset must remove it before the fixture is gone.
  PointsMultiplierController::SetClock([this] { return now; });
}

ProgressionTest::~ProgressionTest() { ResetProgressionRunTimeState(); }

}  // namespace wk::test
