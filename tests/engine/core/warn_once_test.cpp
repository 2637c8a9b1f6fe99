#include "engine/core/warn_once.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/host.h"
#include "engine/platform/log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// What was said once is owned by the host: the next host says it again, so no
// test hears less because another ran before it.
TEST(WarnOnce, EachKeyIsToldOncePerHostAndAgainByTheNextHost) {
  LogCapture log;
  {
    engine::Host host;
    engine::WarnOnce("sprite:crate", "UI: no sprite named 'crate'");
    engine::WarnOnce("sprite:crate", "UI: no sprite named 'crate'");
    engine::WarnOnce("sprite:coin", "UI: no sprite named 'coin'");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  }
  engine::Host next;
  engine::WarnOnce("sprite:crate", "UI: no sprite named 'crate'");
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

TEST(WarnOnce, WithoutAHostEveryWarningIsTold) {
  LogCapture log;
  engine::WarnOnce("k", "UI: said");
  engine::WarnOnce("k", "UI: said");
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

}  // namespace
