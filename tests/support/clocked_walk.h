// The walker over the loaded scene with the program's clock in the test's hands: ghost mode at
// the start, the clock at a fixed time that moves only when the test ticks it.
#pragma once

#include "support/gl_test.h"

constexpr double TEST_TICK = 1.0 / 64; // exact in binary, so held times add up exactly

class ClockedWalkTest : public GlTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the clock on by `seconds` and runs the real idle callback once.
    void tick(double seconds = TEST_TICK);
};
