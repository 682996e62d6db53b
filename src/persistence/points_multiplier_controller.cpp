/*
 * Runs a timed points bonus that survives restarts because its factor and its end time are kept in
 * PlayerPrefs. SetReskinDetails fixes the length, SetMultiplier stores the factor with the end
 * counted from now, and GetMultiplier returns the factor until that end has passed. The end is
 * kept as local date text, so the formatter and the parser must agree on one layout. An expired or
 * unreadable entry is removed by the next GetMultiplier call, not by a timer.
 */
#include "persistence/points_multiplier_controller.h"

#include <charconv>
#include <cmath>
#include <ctime>

#include "platform/storage/player_prefs.h"

namespace wk {
namespace {

constexpr const char* kActiveKey = "pointsMultActive";
constexpr const char* kExpiryKey = "pointsMultExpiry";

// Accepts digits only, so signs and spaces that could slip into a field fail. With at most four
// digits the number fits an int, and out is written only on success.
bool ReadField(std::string_view text, size_t pos, size_t width, int& out) {
  if (pos + width > text.size()) return false;
  std::string_view digits = text.substr(pos, width);
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return true;
}

}  // namespace

std::string PointsMultiplierController::FormatLocalDateTime(Clock::time_point t) {
  // Rounds down to whole seconds first, so the conversion does not depend on how to_time_t treats
  // fractions.
  std::time_t seconds = Clock::to_time_t(std::chrono::floor<std::chrono::seconds>(t));
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<PointsMultiplierController::Clock::time_point> PointsMultiplierController::ParseLocalDateTime(
    std::string_view text) {
  // Exactly "YYYY-MM-DD HH:MM:SS".
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  int year, month, day, hour, minute, second;
  if (!ReadField(text, 0, 4, year) || !ReadField(text, 5, 2, month) || !ReadField(text, 8, 2, day) ||
      !ReadField(text, 11, 2, hour) || !ReadField(text, 14, 2, minute) || !ReadField(text, 17, 2, second)) {
    return std::nullopt;
  }
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // Lets mktime work out whether daylight saving time applies on that date.
  local.tm_isdst = -1;
  std::time_t t = std::mktime(&local);
  // mktime quietly normalises impossible dates (February 30th); such a text was not written by us.
  if (t == static_cast<std::time_t>(-1) || local.tm_year != year - 1900 || local.tm_mon != month - 1 ||
      local.tm_mday != day || local.tm_hour != hour || local.tm_min != minute || local.tm_sec != second) {
    return std::nullopt;
  }
  return Clock::from_time_t(t);
}

// Minutes become seconds: 30 gives a maxDuration of 1800. SetMultiplier reads maxDuration when
// called, so a bonus already running keeps its end.
void PointsMultiplierController::SetReskinDetails(int32_t bonusTime) {
  timeInMinutesFor2X = bonusTime;
  maxDuration = static_cast<float>(bonusTime) * 60.0f;
}

// A new bonus replaces the old factor and end; remaining time is not added.
void PointsMultiplierController::SetMultiplier(int32_t multiplier) {
  auto duration = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(maxDuration));
  PlayerPrefs::SetInt(kActiveKey, multiplier);
  PlayerPrefs::SetString(kExpiryKey, FormatLocalDateTime(Now() + duration));
  PlayerPrefs::Flush();
}

int32_t PointsMultiplierController::GetMultiplier() {
  if (!PlayerPrefs::HasKey(kExpiryKey)) return -1;
  std::optional<Clock::time_point> expiry = ParseLocalDateTime(PlayerPrefs::GetString(kExpiryKey));
  // The stored end has whole seconds, so now is compared at that resolution too.
  if (expiry && *expiry >= std::chrono::floor<std::chrono::seconds>(Now())) {
    return PlayerPrefs::GetInt(kActiveKey, -1);
  }
  PlayerPrefs::DeleteKey(kActiveKey);
  PlayerPrefs::DeleteKey(kExpiryKey);
  PlayerPrefs::Flush();
  return -1;
}

// Only reads, so an end already past is returned as it is; with no readable end the result is the
// current time, which leaves nothing remaining.
PointsMultiplierController::Clock::time_point PointsMultiplierController::GetExpiryDateTime() {
  std::optional<Clock::time_point> expiry;
  if (PlayerPrefs::HasKey(kExpiryKey)) expiry = ParseLocalDateTime(PlayerPrefs::GetString(kExpiryKey));
  return expiry ? *expiry : Now();
}

}  // namespace wk
