#pragma once
// A fresh installation for tests that touch stored progression: an empty in-memory preference
// store, Controller and the points multiplier as at process start (no hooks installed), and a
// wall clock that only moves when the test says so.
#include <gtest/gtest.h>

#include <chrono>

#include "support/memory_prefs.h"

namespace wk::test {

class ProgressionTest : public ::testing::Test {
 protected:
  ProgressionTest();
  ~ProgressionTest() override;

  // Moves the wall clock the multiplier reads.
  void AdvanceClock(std::chrono::seconds s) { now += s; }

  ScopedMemoryPrefs prefs;
  std::chrono::system_clock::time_point now;
};

// Puts Controller's and the multiplier's process-wide state back to what a new process has.
void ResetProgressionRunTimeState();

}  // namespace wk::test
