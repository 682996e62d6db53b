#pragma once
// The timed points multiplier a rewarded video switches on. Its value and its end (local date and
// time to the second, as text "YYYY-MM-DD HH:MM:SS") are kept plain in the engine storage under
// "pointsMultActive" and "pointsMultExpiry"; the first query after the end removes both.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wk {

class PointsMultiplierController {
 public:
  using Clock = std::chrono::system_clock;
  using WallClock = std::function<Clock::time_point()>;

  static inline int32_t timeInMinutesFor2X = 10;
  static inline float maxDuration = 0.0f;  // seconds a multiplier lasts; set by SetReskinDetails

  // Starts `multiplier` for maxDuration seconds from now.
  static void SetMultiplier(int32_t multiplier);
  // The active multiplier, or -1 when none is active (callers treat only > 1 as active).
  static int32_t GetMultiplier();
  // When the multiplier ends; now when none is stored or the stored text cannot be read.
  static Clock::time_point GetExpiryDateTime();
  static void SetReskinDetails(int32_t bonusTime);

  // The wall clock every query reads; an empty function restores the system clock.
  static void SetClock(WallClock clock) { clock_ = std::move(clock); }
  static Clock::time_point Now() { return clock_ ? clock_() : Clock::now(); }

  // The stored text form of a point in time (local time, whole seconds), and its reading.
  static std::string FormatLocalDateTime(Clock::time_point t);
  static std::optional<Clock::time_point> ParseLocalDateTime(std::string_view text);

 private:
  static inline WallClock clock_;
};

}  // namespace wk
