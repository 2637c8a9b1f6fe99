/*
 * Feeds bad JSON to the reader and checks the exact message, byte offset and key path it reports.
 * IsValidJson covers pure syntax, while FromJson into float, double, Profile and Shelf adds the
 * errors that depend on the target type. The remaining tests cut a good text at each byte, check
 * that a failed read leaves the field alone, and probe the nesting limit. Messages are compared as
 * text, so rewording one in the reader means changing it here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/json_reader.h"
#include "json_test_types.h"

namespace {

using namespace jsontest;

struct ErrorCase {
  std::string json;
  std::string error;
};

TEST(JsonReaderErrors, MalformedTextIsRejectedWithItsOffset) {
  const ErrorCase cases[] = {
      {"", "unexpected end of text at offset 0"},
      {"   ", "unexpected end of text at offset 3"},
      {"{", "unexpected end of text at offset 1"},
      {R"({"a"})", "expected ':' after a key at offset 4"},
      {R"({"a" 1})", "expected ':' after a key at offset 5"},
      {R"({"a":})", "expected a value, found '}' at offset 5"},
      {R"({1:2})", "expected a key string, found a number at offset 1"},
      {"{'a':1}", "expected a key string, found ''' at offset 1"},
      {"[1,]", "trailing comma at offset 3"},
      {R"({"a":1,})", "trailing comma at offset 7"},
      {"[1 2]", "expected ',' or ']' after an array element at offset 3"},
      {R"({"a":1 "b":2})", "expected ',' or '}' after an object member at offset 7"},
      {"01", "malformed number: leading zero at offset 1"},
      {"1.x", "malformed number: expected a digit after '.' at offset 2"},
      {"1ex", "malformed number: expected a digit in the exponent at offset 2"},
      {"-x", "malformed number at offset 1"},
      {".5", "expected a value, found '.' at offset 0"},
      {"+1", "expected a value, found '+' at offset 0"},
      {"NaN", "expected a value, found 'N' at offset 0"},
      {"\x01", "expected a value, found byte 0x01 at offset 0"},
      {R"("\x")", "invalid escape in string at offset 1"},
      {R"("\u12")", "invalid \\u escape: expected four hex digits at offset 5"},
      {R"("\ud800")", "unpaired surrogate in \\u escape at offset 1"},
      {R"("\ud800\u0041")", "unpaired surrogate in \\u escape at offset 1"},
      {R"("\udc00")", "unpaired surrogate in \\u escape at offset 1"},
      {"\"a\tb\"", "control character in string (must be escaped) at offset 2"},
      {"trux", "invalid literal (expected true) at offset 0"},
      {"nil", "invalid literal (expected null) at offset 0"},
      {"{}x", "unexpected text after the value: 'x' at offset 2"},
      {"{} {}", "unexpected text after the value: an object at offset 3"},
      {"1 2", "unexpected text after the value: a number at offset 2"},
      {"[]]", "unexpected text after the value: ']' at offset 2"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::IsValidJson(c.json, &error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

// Floats have a quick path of their own; malformed numbers must still be
// refused there with the general scan's reasons.
TEST(JsonReaderErrors, MalformedNumbersReadAsFloatsGiveTheSameReasons) {
  // "1." and "1.x" differ on purpose: the first may just be cut off, the second is wrong whatever
  // follows. In "1.5.2" the number 1.5 is complete, so the complaint is about the text after it.
  const ErrorCase cases[] = {
      {"01", "malformed number: leading zero at offset 1"},
      {"-01.5", "malformed number: leading zero at offset 2"},
      {"1.x", "malformed number: expected a digit after '.' at offset 2"},
      {"1.", "unexpected end of text at offset 2"},
      {"1ex", "malformed number: expected a digit in the exponent at offset 2"},
      {"2.5E", "unexpected end of text at offset 4"},
      {"-x", "malformed number at offset 1"},
      {"-", "unexpected end of text at offset 1"},
      {"1.5.2", "unexpected text after the value: '.' at offset 3"},
  };
  for (const auto& c : cases) {
    float single = 7.0f;
    std::string error;
    EXPECT_FALSE(engine::FromJson(c.json, single, &error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
    double wide = 7.0;
    EXPECT_FALSE(engine::FromJson(c.json, wide, &error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(JsonReaderErrors, EveryCutOfAValidTextIsAnEndOfTextError) {
  const std::string text =
      R"({"Level":{"Value":-12},"Name":"a\"\\\n\u00e9\ud83c\udf54 ok","Best":null,"Sound":{"Value":false},)"
      R"("Unlocked":[1,2,3],"Offsets":[0.5,-1e-3,2E+2],"Spawn":[1,2.5,3],"Bonus":{"Value":0},)"
      R"("extra":{"deep":[true,{"x":[]}],"s":"\/"},"Favourite":6})";
  Profile full;
  // The whole text must read, or the prefixes might fail for some other reason.
  ASSERT_TRUE(engine::FromJson(text, full));
  // Stops one short of the full text. The final brace closes the outer object, so no shorter
  // prefix is complete; a bare number would not do, as 12 cut to 1 is still valid.
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    const std::string prefix = text.substr(0, cut);
    const std::string expectedStart = "unexpected end of text at offset " + std::to_string(cut);
    Profile profile;
    std::string error;
    EXPECT_FALSE(engine::FromJson(prefix, profile, &error)) << prefix;
    // Compares the start alone, since a key path such as (Level.Value) may follow the offset.
    EXPECT_EQ(error.substr(0, expectedStart.size()), expectedStart) << prefix;
    EXPECT_FALSE(engine::IsValidJson(prefix, &error)) << prefix;
    EXPECT_EQ(error.substr(0, expectedStart.size()), expectedStart) << prefix;
  }
}

TEST(JsonReaderErrors, WrongTypesNameTheKeyPath) {
  // Most offsets point at the start of the offending value: after {"Level":{"Value": that is 18.
  // Wrong lengths differ: a Spawn that is too short is noticed past its closing bracket, at 14,
  // and one too long at its fourth number, at 16. An integer field refuses 1e2 although it equals
  // 100, because the spelling counts and not the value. A wrong outermost value has no key, hence
  // no path.
  const ErrorCase cases[] = {
      {R"({"Level":{"Value":"1"}})", "expected an integer, found a string at offset 18 (Level.Value)"},
      {R"({"Level":{"Value":1.5}})",
       "expected an integer, found a number with a fraction or exponent at offset 18 (Level.Value)"},
      {R"({"Level":{"Value":1e2}})",
       "expected an integer, found a number with a fraction or exponent at offset 18 (Level.Value)"},
      {R"({"Level":{"Value":3000000000}})", "integer out of range -2147483648..2147483647 at offset 18 (Level.Value)"},
      {R"({"Level":{"Value":99999999999999999999999}})",
       "integer out of range -2147483648..2147483647 at offset 18 (Level.Value)"},
      {R"({"Favourite":300})", "integer out of range 0..255 at offset 13 (Favourite)"},
      {R"({"Favourite":-1})", "integer out of range 0..255 at offset 13 (Favourite)"},
      {R"({"Rank":"Two"})", "expected an integer, found a string at offset 8 (Rank)"},
      {R"({"Sound":{"Value":1}})", "expected true or false, found a number at offset 18 (Sound.Value)"},
      {R"({"Speed":{"Value":"fast"}})", "expected a number, found a string at offset 18 (Speed.Value)"},
      {R"({"Name":5})", "expected a string, found a number at offset 8 (Name)"},
      {R"({"Best":true})", "expected an integer, found a bool at offset 8 (Best)"},
      {R"({"Bonus":{"Value":-1.0}})",
       "expected an integer, found a number with a fraction or exponent at offset 18 (Bonus.Value)"},
      {R"({"Unlocked":{}})", "expected an array, found an object at offset 12 (Unlocked)"},
      {R"({"Level":[]})", "expected an object, found an array at offset 9 (Level)"},
      {R"({"Offsets":[1,"x"]})", "expected a number, found a string at offset 14 (Offsets[1])"},
      {R"({"Spawn":[1,2]})", "expected 3 numbers at offset 14 (Spawn)"},
      {R"({"Spawn":[1,2,3,4]})", "expected 3 numbers at offset 16 (Spawn)"},
      {"[]", "expected an object, found an array at offset 0"},
  };
  for (const auto& c : cases) {
    Profile profile;
    std::string error;
    EXPECT_FALSE(engine::FromJson(c.json, profile, &error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }

  // Paths give array elements an index in brackets, but map keys a dot like fields: Crates[1].tier
  // and Stock.a.
  const ErrorCase shelfCases[] = {
      {R"({"Crates":[{},{"tier":"x"}]})", "expected an integer, found a string at offset 22 (Crates[1].tier)"},
      {R"({"Crates":[{"rotation":[0,0,0]}]})", "expected 4 numbers at offset 30 (Crates[0].rotation)"},
      {R"({"Stock":{"a":"b"}})", "expected an integer, found a string at offset 14 (Stock.a)"},
      {R"({"Held":7})", "expected an object, found a number at offset 8 (Held)"},
  };
  for (const auto& c : shelfCases) {
    Shelf shelf;
    std::string error;
    EXPECT_FALSE(engine::FromJson(c.json, shelf, &error)) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(JsonReaderErrors, AFailedValueLeavesItsFieldAsItWas) {
  Profile profile;
  // 3 and 4 are good elements, yet the field must keep its defaults 1 and 2: a list counts as a
  // whole or not at all.
  EXPECT_FALSE(engine::FromJson(R"({"Unlocked":[3,4,"x"]})", profile));
  EXPECT_EQ(profile.Unlocked, (std::vector<int>{1, 2}));
  EXPECT_FALSE(engine::FromJson(R"({"Offsets":[7,"x"]})", profile));
  EXPECT_EQ(profile.Offsets, (engine::Array<float>{0.5f, -3.25f}));
  EXPECT_FALSE(engine::FromJson(R"({"Name":"abc\q"})", profile));
  EXPECT_EQ(profile.Name, Profile{}.Name);
  // The failure lies inside the pointed-to object, and no half-read one may be left behind.
  EXPECT_FALSE(engine::FromJson(R"({"Bonus":{"Value":"x"}})", profile));
  EXPECT_EQ(profile.Bonus, nullptr);
  EXPECT_FALSE(engine::FromJson(R"({"Best":"x"})", profile));
  EXPECT_FALSE(profile.Best.has_value());
}

TEST(JsonReaderErrors, DeepNestingIsRefusedWithoutExhaustingTheStack) {
  const int limit = engine::JsonReader::kMaxDepth;
  // Exactly the limit is still accepted; one level more is not.
  EXPECT_TRUE(engine::IsValidJson(std::string(limit, '[') + std::string(limit, ']'), nullptr));
  std::string error;
  EXPECT_FALSE(engine::IsValidJson(std::string(100000, '[') + std::string(100000, ']'), &error));
  // The offset is that of the 513th bracket, counted from 0. The limit is spelled out here, so
  // changing kMaxDepth means changing this text.
  EXPECT_EQ(error, "nesting deeper than 512 levels at offset 512");

  Profile profile;
  // The brackets are never closed, so the depth error has to come before the end of the text is
  // reached.
  const std::string deepUnknown = R"({"x":)" + std::string(100000, '[');
  EXPECT_FALSE(engine::FromJson(deepUnknown, profile, &error));
  // Searches for a part of the message, leaving the offset and any key path open.
  EXPECT_NE(error.find("nesting deeper"), std::string::npos);
}

}  // namespace
