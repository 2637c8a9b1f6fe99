/*
 * Tests the reversible encoding of settings keys into file name stems, where an unsafe byte
 * becomes a percent sign and two uppercase hex digits.
 */
#include "engine/platform/settings_key_encoding.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SettingsKeyEncodingTest, EncodesUnsafeBytesAndRoundTrips) {
  struct Case {
    std::string key;
    std::string stem;
  };
  const Case cases[] = {
      {"Music_Volume-2", "Music_Volume-2"},
      {"../x", "%2E%2E%2Fx"},
      {"a/b", "a%2Fb"},
      {"a\\b", "a%5Cb"},
      {".", "%2E"},
      {"con", "%63on"},
      {"COM1", "%43OM1"},
      {"console", "console"},  // only the exact device names are special
      {"\xC3\xA4", "%C3%A4"},  // "ä" in UTF-8
      {"100%", "100%25"},
      {std::string("nul\0x", 5), "nul%00x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(EncodeSettingsKey(c.key), c.stem);
    EXPECT_EQ(DecodeSettingsKey(c.stem), c.key);
  }
}

// Each key has exactly one stem, so decoding refuses other spellings: "%41" is a needlessly
// encoded A, and "%2e" uses lowercase hex.
TEST(SettingsKeyEncodingTest, RejectsStemsNoKeyEncodesTo) {
  for (const char* stem : {"", "%41", "%4", "%zz", "a.b", "%2e", "con", "a b"}) {
    EXPECT_EQ(DecodeSettingsKey(stem), std::nullopt) << stem;
  }
}

}  // namespace
}  // namespace engine
