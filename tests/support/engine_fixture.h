#pragma once
// A fresh engine per test, stepped on fixed 1/60 s frames.
#include <gtest/gtest.h>

#include "platform/scene/engine.h"

namespace wk::test {

inline constexpr double kFrame = 1.0 / 60.0;

class EngineTest : public ::testing::Test {
 protected:
  Engine engine;

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Runs frames until `seconds` of unscaled frame time have passed.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }
};

}  // namespace wk::test
