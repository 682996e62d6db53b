#pragma once
// The clocks of one engine. Times are kept in double precision so that long runs do not drift;
// game code reads them as floats through Time.
#include <cstdint>

namespace wk {

struct TimeState {
  double time = 0.0;            // scaled time at the current frame (fixed time during a fixed step)
  double frameTime = 0.0;       // scaled time of the current frame
  double fixedTime = 0.0;       // scaled time of the last fixed step
  double unscaledTime = 0.0;
  double realtime = 0.0;        // unscaled time since start-up (deterministic when headless)
  float deltaTime = 0.0f;       // scaled frame time (fixed step during a fixed step)
  float frameDeltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  uint64_t frameCount = 0;
  uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

// Static access for game code, as engines offer it. Reads the current engine's clocks.
class Time {
 public:
  static float time();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();

  static TimeState& State();  // the current engine's clocks
  static void Install(TimeState* state);
};

}  // namespace wk
