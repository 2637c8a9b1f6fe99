#pragma once
#include <gtest/gtest.h>

#include "engine/core/host.h"

// A fresh host per test, stepped with a frame time that is an exact binary
// fraction so that timings add up exactly.
class HostTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 64.0f;
  void Frames(int n) { host.StepFrames(n, kFrame); }
  void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }
  double Now() const { return const_cast<engine::Host&>(host).GetClock().Time(); }

  engine::Host host;
};
