/*
 * Gives game code static access to the installed clocks; the getters go through State and narrow
 * its doubles to float.
 */
#include "platform/time/time_state.h"

#include <cmath>
#include <stdexcept>

namespace wk {
namespace {
TimeState* g_state = nullptr;
}

// Keeps only the pointer: the state must outlive its use here, and installing null makes State
// throw.
void Time::Install(TimeState* state) { g_state = state; }

TimeState& Time::State() {
  if (!g_state) throw std::logic_error("Time used with no engine running");
  return *g_state;
}

float Time::time() { return static_cast<float>(State().time); }
float Time::deltaTime() { return State().deltaTime; }
float Time::unscaledDeltaTime() { return State().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(State().realtime); }
float Time::fixedDeltaTime() { return State().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return State().timeScale; }
uint64_t Time::frameCount() { return State().frameCount; }

void Time::SetTimeScale(float scale) {
  // NaN compares false with < 0, so isfinite has to catch it; 0 is allowed and freezes scaled
  // time.
  if (!std::isfinite(scale) || scale < 0.0f) throw std::invalid_argument("time scale must be finite and >= 0");
  State().timeScale = scale;
}

}  // namespace wk
