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

  // The finger, one frame per event, at screen pixels (origin bottom-left).
  void Pointer(engine::InputEvent::Kind kind, glm::vec2 p) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = p;
    host.GetInput().Queue(e);
    Frames(1);
  }
  void Press(glm::vec2 p) { Pointer(engine::InputEvent::Kind::PointerDown, p); }
  void Move(glm::vec2 p) { Pointer(engine::InputEvent::Kind::PointerMove, p); }
  void Release(glm::vec2 p) { Pointer(engine::InputEvent::Kind::PointerUp, p); }

  engine::Host host;
};
