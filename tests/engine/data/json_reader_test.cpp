/*
 * Checks how JSON text is read into C++ records, strings and bare numbers. Most tests prepare a
 * target, call FromJson on it and look at the fields, or compare the ToJson text of two records,
 * so those comparisons rest on the writer too. The target is filled in place: what the text does
 * not mention keeps the value it had before the call, so the starting values matter. Error wording
 * is read from a JsonReader's Error() or from the string given to IsValidJson.
 */
#include "engine/data/json_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "engine/data/json_writer.h"
#include "json_test_types.h"

namespace {

using namespace jsontest;

TEST(JsonReader, AbsentKeysKeepTheirConstructorValues) {
  Profile profile;
  // 999 differs from both the default 150 and zero, so a kept value can be told from one that was
  // reset or cleared.
  profile.Coins.Value = 999;
  ASSERT_TRUE(engine::FromJson(R"({"Level":{"Value":4}})", profile));
  Profile expected;
  expected.Level.Value = 4;
  expected.Coins.Value = 999;
  EXPECT_EQ(engine::ToJson(profile), engine::ToJson(expected));

  Profile untouched;
  ASSERT_TRUE(engine::FromJson(" { } ", untouched));
  EXPECT_EQ(engine::ToJson(untouched), engine::ToJson(Profile{}));
}

TEST(JsonReader, SkipsUnknownKeysWhateverTheirShape) {
  Profile profile;
  // The value of y holds an escaped quote followed by } and ], so a skip that only counted
  // brackets, or stopped at the first quote, would end too early. Junk sits inside Level to try
  // skipping at a nested depth, and tail stands right before the closing brace.
  const char* text = R"({"x":1,"y":"s\"}]\u00e9","z":[1,[2,{"a":null}]],"w":{"q":{"r":[]}},"t":true,)"
                     R"("f":false,"n":null,"e":-1.5e3,"Level":{"Value":5,"Junk":{"deep":[{}]}},"tail":[]})";
  ASSERT_TRUE(engine::FromJson(text, profile));
  EXPECT_EQ(profile.Level.Value, 5);
  Profile expected;
  expected.Level.Value = 5;
  EXPECT_EQ(engine::ToJson(profile), engine::ToJson(expected));
}

TEST(JsonReader, ListsAppendWhileArraysAreReplaced) {
  Profile profile;  // Unlocked {1, 2}, Offsets {0.5, -3.25}
  // The vector keeps 1 and 2 and gains 3, while the engine::Array drops both of its defaults for
  // the single 9.
  ASSERT_TRUE(engine::FromJson(R"({"Unlocked":[3],"Offsets":[9]})", profile));
  EXPECT_EQ(profile.Unlocked, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(profile.Offsets, (engine::Array<float>{9.0f}));

  // The same profile is read into again: an empty list adds nothing to 1, 2, 3, whereas an empty
  // array clears the 9.
  ASSERT_TRUE(engine::FromJson(R"({"Unlocked":[],"Offsets":[]})", profile));
  EXPECT_EQ(profile.Unlocked, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(profile.Offsets.empty());

  ASSERT_TRUE(engine::FromJson(R"({"Offsets":[1,2,3,4,5]})", profile));
  EXPECT_EQ(profile.Offsets.size(), 5u);
}

TEST(JsonReader, ListEntriesStartFromDefaultConstructedValues) {
  Shelf shelf;
  // Each object in the list starts as a new Crate before its keys are applied. The first names
  // only tier, so its position and rotation must be Crate's own defaults. The numbers 3 and 6 are
  // the underlying values of Tier::Three and Dish::Ramen.
  ASSERT_TRUE(engine::FromJson(R"({"Crates":[{"tier":3},{"position":[1,2,3],"type":6}]})", shelf));
  ASSERT_EQ(shelf.Crates.size(), 2u);
  EXPECT_EQ(shelf.Crates[0].tier, Tier::Three);
  EXPECT_EQ(shelf.Crates[0].position, (engine::Array<float>{0.0f, 0.0f, 0.0f}));
  // This constructor takes w first, so the value is the identity rotation.
  EXPECT_EQ(shelf.Crates[0].rotation, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(shelf.Crates[1].type, Dish::Ramen);
  EXPECT_EQ(shelf.Crates[1].position, (engine::Array<float>{1.0f, 2.0f, 3.0f}));
}

TEST(JsonReader, NullEmptiesNullablesAndLeavesOtherFieldsAlone) {
  Profile profile;
  // Best and Bonus are filled first so that null has something to clear. The other fields stay at
  // their defaults, which lets one comparison with a new Profile show that null left them alone.
  profile.Best = 5;
  profile.Bonus = std::make_shared<StoredValue<int>>(8);
  ASSERT_TRUE(engine::FromJson(
      R"({"Best":null,"Bonus":null,"Level":null,"Name":null,"Unlocked":null,"Spawn":null,"Speed":{"Value":null}})",
      profile));
  EXPECT_FALSE(profile.Best.has_value());
  EXPECT_EQ(profile.Bonus, nullptr);
  EXPECT_EQ(engine::ToJson(profile), engine::ToJson(Profile{}));
}

TEST(JsonReader, ValuesCreateEmptyNullablesAndFillHeldOnesInPlace) {
  Profile profile;
  // An empty object is still a value: Bonus gets a new StoredValue<int>, whose Value is the
  // value-initialised 0.
  ASSERT_TRUE(engine::FromJson(R"({"Best":12,"Bonus":{}})", profile));
  EXPECT_EQ(profile.Best, 12);
  ASSERT_NE(profile.Bonus, nullptr);
  EXPECT_EQ(profile.Bonus->Value, 0);

  // The raw pointer is kept to show that the second read writes into the object already held. A
  // replacement would leave other owners of the shared_ptr with the old one.
  auto* held = profile.Bonus.get();
  ASSERT_TRUE(engine::FromJson(R"({"Bonus":{"Value":3}})", profile));
  EXPECT_EQ(profile.Bonus.get(), held);
  EXPECT_EQ(held->Value, 3);

  Shelf shelf;
  ASSERT_TRUE(engine::FromJson(R"({"Held":{"tier":2}})", shelf));
  ASSERT_NE(shelf.Held, nullptr);
  EXPECT_EQ(shelf.Held->tier, Tier::Two);
  EXPECT_EQ(shelf.Held->position.size(), 3u);
}

TEST(JsonReader, FillsNestedRecordsMapsAndBaseFields) {
  Shelf shelf;
  // Map entries merge by key: fries is overwritten, ramen is added, and burger, which the text
  // does not name, stays.
  shelf.Stock = {{"burger", 1}, {"fries", 2}};
  ASSERT_TRUE(engine::FromJson(R"({"Stock":{"fries":5,"ramen":7}})", shelf));
  EXPECT_EQ(shelf.Stock, (std::map<std::string, int>{{"burger", 1}, {"fries", 5}, {"ramen", 7}}));

  Restaurant restaurant;
  // Id belongs to the base and is reflected before Title, so this text also gives the keys in
  // reverse field order.
  ASSERT_TRUE(engine::FromJson(R"({"Title":"Pasta","Id":3})", restaurant));
  EXPECT_EQ(restaurant.Id, 3);
  EXPECT_EQ(restaurant.Title, "Pasta");

  Crate crate;
  // JSON holds a quaternion as x, y, z, w, unlike the w-first constructor. Four different numbers
  // make a swapped pair show.
  ASSERT_TRUE(engine::FromJson(R"({"rotation":[0.5,-0.5,0.25,1]})", crate));
  EXPECT_EQ(crate.rotation.x, 0.5f);
  EXPECT_EQ(crate.rotation.y, -0.5f);
  EXPECT_EQ(crate.rotation.z, 0.25f);
  EXPECT_EQ(crate.rotation.w, 1.0f);
}

TEST(JsonReader, WrittenTextReadsBackToTheSameText) {
  Shelf shelf;
  shelf.Crates.resize(2);
  // 0.1 has no exact float, so the digits written must lead the reader back to a float that prints
  // the same way.
  shelf.Crates[1].position = {1.0f, 0.1f, -3.25f};
  shelf.Crates[1].rotation = glm::quat(0.7071068f, 0.0f, 0.7071068f, 0.0f);
  shelf.Crates[1].tier = Tier::Three;
  // The key holds a quote and a newline, so map keys have to be escaped on writing and decoded
  // again on reading.
  shelf.Stock = {{"k\"ey\n", -1}};
  shelf.Held = std::make_unique<Crate>();
  const std::string text = engine::ToJson(shelf);

  Shelf copy;
  ASSERT_TRUE(engine::FromJson(text, copy));
  EXPECT_EQ(engine::ToJson(copy), text);
}

TEST(JsonReader, LaterDuplicateKeysWinAndEscapedKeysMatch) {
  Building building;
  ASSERT_TRUE(engine::FromJson(R"({"Id":1,"\u0049d":2})", building));
  EXPECT_EQ(building.Id, 2);
}

// Keys are read in one walk of the fields while they come in the fields'
// order; whatever order they come in, the same values land.
TEST(JsonReader, KeysReadTheSameInAnyOrderWithUnknownAndRepeatedOnesBetween) {
  // In turn: field order, reverse order, two keys swapped, an unknown key whose object holds a
  // tier of its own, repeated keys, and both pairs swapped with an unknown key last. In the fifth,
  // position 9, 9, 9 and tier 1 must give way to the later values.
  const char* texts[] = {
      R"({"position":[1,2,3],"rotation":[0,1,0,0],"tier":3,"type":6})",
      R"({"type":6,"tier":3,"rotation":[0,1,0,0],"position":[1,2,3]})",
      R"({"position":[1,2,3],"tier":3,"rotation":[0,1,0,0],"type":6})",
      R"({"position":[1,2,3],"junk":{"tier":1},"rotation":[0,1,0,0],"tier":3,"type":6})",
      R"({"position":[9,9,9],"rotation":[0,1,0,0],"position":[1,2,3],"tier":1,"type":6,"tier":3})",
      R"({"rotation":[0,1,0,0],"position":[1,2,3],"type":6,"tier":3,"extra":[]})",
  };
  Crate expected;
  // The first text supplies the reference. The two checks after it make sure it was really filled,
  // since six crates left at their defaults would also agree with each other.
  ASSERT_TRUE(engine::FromJson(texts[0], expected));
  EXPECT_EQ(expected.tier, Tier::Three);
  EXPECT_EQ(expected.position[2], 3.0f);
  for (const char* text : texts) {
    Crate crate;
    ASSERT_TRUE(engine::FromJson(text, crate)) << text;
    EXPECT_EQ(engine::ToJson(crate), engine::ToJson(expected)) << text;
  }
  Crate refused;
  engine::JsonReader reader(R"({"position":[1,2,3],"junk":1,"tier":3})");
  // Must be set before Read, which is why a JsonReader is used here instead of FromJson. An
  // unknown key that was skipped in the fourth text above now makes the read fail.
  reader.RefuseUnknownKeys(true);
  EXPECT_FALSE(reader.Read(refused));
  EXPECT_NE(reader.Error().find("no field 'junk' to set"), std::string::npos) << reader.Error();
}

TEST(JsonReader, DecodesEveryStringEscape) {
  const struct {
    const char* json;
    std::string text;
  } cases[] = {
      {R"("a\"b\\c\/d")", "a\"b\\c/d"},
      {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
      {R"("\u0041\u00e9\u20AC")", "A\xC3\xA9\xE2\x82\xAC"},
      {R"("\ud83c\udf54")", "\xF0\x9F\x8D\x94"},
      {R"("\u0000")", std::string(1, '\0')},
      {"\"caf\xC3\xA9 \xF0\x9F\x8D\x9C\"", "caf\xC3\xA9 \xF0\x9F\x8D\x9C"},
      {R"("")", ""},
  };
  for (const auto& c : cases) {
    // The old content shows that a read replaces the string instead of adding to it, and lets the
    // empty case prove that something was written.
    std::string text = "old";
    ASSERT_TRUE(engine::FromJson(c.json, text)) << c.json;
    EXPECT_EQ(text, c.text) << c.json;
  }
}

TEST(JsonReader, AcceptsIntegersUpToTheLimitsOfTheirType) {
  std::int8_t small = 0;
  EXPECT_TRUE(engine::FromJson("-128", small) && small == -128);
  EXPECT_TRUE(engine::FromJson("127", small) && small == 127);
  std::uint8_t byte = 0;
  EXPECT_TRUE(engine::FromJson("255", byte) && byte == 255);
  // Minus zero carries a sign but is in range for an unsigned type.
  EXPECT_TRUE(engine::FromJson("-0", byte) && byte == 0);
  std::int64_t wide = 0;
  // The digits alone are one more than the largest int64_t, so the sign has to count in the range
  // check.
  EXPECT_TRUE(engine::FromJson("-9223372036854775808", wide) && wide == std::numeric_limits<std::int64_t>::min());
  std::uint64_t widest = 0;
  EXPECT_TRUE(engine::FromJson("18446744073709551615", widest) && widest == std::numeric_limits<std::uint64_t>::max());
}

TEST(JsonReader, FloatsAcceptAnyNumberAndStayFinite) {
  // 1e-50 is below the smallest float and becomes 0. 1e999 is too large even for a double and
  // -1e39 only for a float; both end at the largest finite float of their sign.
  const struct {
    const char* json;
    float value;
  } cases[] = {
      {"1", 1.0f},
      {"-0.5e1", -5.0f},
      {"2E+2", 200.0f},
      {"0.1", 0.1f},
      {"1e-50", 0.0f},
      {"1e999", std::numeric_limits<float>::max()},
      {"-1e39", -std::numeric_limits<float>::max()},
  };
  for (const auto& c : cases) {
    float value = 7.0f;
    ASSERT_TRUE(engine::FromJson(c.json, value)) << c.json;
    EXPECT_EQ(value, c.value) << c.json;
  }
  double precise = 0;
  ASSERT_TRUE(engine::FromJson("0.30000000000000004", precise));
  // The double sum is 0.30000000000000004, so all seventeen digits have to count.
  EXPECT_EQ(precise, 0.1 + 0.2);
}

// Plain decimals go through a quick path; it must round exactly as the C
// library does, up to the digit counts where it hands over to the general one.
TEST(JsonReader, PlainDecimalsReadAsTheNearestValue) {
  // The list leans on ties: 16777217 is 2^24 + 1, halfway between two floats, and 9007199254740993
  // is 2^53 + 1, halfway between two doubles, as is 4503599627370497.5.
  std::vector<std::string> texts = {"0",
                                    "-0",
                                    "0.0",
                                    "16777216",
                                    "16777217",
                                    "16777216.5",
                                    "9007199254740993",
                                    "0.1",
                                    "0.3",
                                    "0.0000000001",
                                    "0.00000000001",
                                    "123456.7890123",
                                    "-1.00000000000000000000001",
                                    "4503599627370497.5"};
  // A fixed seed gives the same texts on every run, so a failure can be repeated. The arithmetic
  // relies on unsigned wraparound.
  std::uint64_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    // % is applied before >>, so a number of up to eleven digits is shifted right by 0 to 35 bits,
    // which brings in short numbers too.
    const auto digits = std::to_string((seed >> 20) % 100000000000ull >> ((seed >> 8) % 36));
    const std::size_t point = (seed >> 4) % (digits.size() + 1);
    // The point may fall anywhere from before the first digit to after the last. With digits 1234,
    // point 0 gives 0.1234, point 1 gives 1.234 and point 4 leaves 1234. The added 0 is needed
    // because JSON wants a digit before the point.
    std::string text = (seed & 1 ? "-" : "") + digits.substr(0, point);
    if (point == 0) text += "0";
    if (point < digits.size()) text += "." + digits.substr(point);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    float single = 7.0f;
    ASSERT_TRUE(engine::FromJson(text, single)) << text;
    // Bits are compared because == takes 0 and -0 as equal. The float is checked against strtof,
    // as going through a double could round twice.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(single), std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr)))
        << text;
    double wide = 7.0;
    ASSERT_TRUE(engine::FromJson(text, wide)) << text;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(wide), std::bit_cast<std::uint64_t>(std::strtod(text.c_str(), nullptr)))
        << text;
  }
}

TEST(JsonReader, SkipsAByteOrderMarkAndSurroundingWhitespace) {
  Building building;
  // The UTF-8 byte order mark comes first, then each of the four whitespace characters that JSON
  // allows.
  ASSERT_TRUE(engine::FromJson("\xEF\xBB\xBF \t\r\n{ \"Id\" : 4 }\n", building));
  EXPECT_EQ(building.Id, 4);
}

TEST(JsonReader, ChecksSyntaxWithoutATargetType) {
  EXPECT_TRUE(engine::IsValidJson(R"({"a":[1,-2.5e+3,true,false,null,"x\u00e9",{}],"b":{}})", nullptr));
  EXPECT_TRUE(engine::IsValidJson("  0 ", nullptr));
  std::string error;
  EXPECT_FALSE(engine::IsValidJson(R"({"a":[1,2}})", &error));
  // Offsets count from 0: the stray } is the tenth character, so it stands at 9.
  EXPECT_EQ(error, "expected ',' or ']' after an array element at offset 9");
}

}  // namespace
