/*
 * Checks the exact text that the JSON writer produces, from whole records through ToJson, from
 * single calls on a JsonWriter and from AppendQuotedJson. Expected strings are spelled out instead
 * of being read back by the engine's own reader, and the last test hands its text to
 * nlohmann::json. Defaults of the shared records are part of the expected text.
 */
#include "engine/data/json_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/data/json_escape.h"
#include "json_test_types.h"

namespace {

using namespace jsontest;

struct Limits {
  std::int64_t Low = std::numeric_limits<std::int64_t>::min();
  std::uint64_t High = std::numeric_limits<std::uint64_t>::max();
  std::int8_t Small = -128;
  unsigned char Byte = 255;
  double Ratio = 0.1;
  // vector<bool> hands out proxy objects instead of bool references, so its elements differ in
  // type from those of other vectors.
  std::vector<bool> Flags{true, false};
  template <class V>
  void Reflect(V& v) {
    v("Low", Low), v("High", High), v("Small", Small), v("Byte", Byte), v("Ratio", Ratio), v("Flags", Flags);
  }
};

TEST(JsonWriter, WritesDefaultProfileByteForByte) {
  // Whole floats keep a decimal part, as in 1.0 and 100.0, while integers such as 150 have none.
  // Enums appear as their numbers.
  const char* expected =
      R"({"Level":{"Value":1},"Coins":{"Value":150},"Sound":{"Value":true},"Speed":{"Value":1.0},)"
      R"("Name":"Chef \"Bob\"\n\t\\","Best":null,"Bonus":null,"Unlocked":[1,2],"Offsets":[0.5,-3.25],)"
      R"("Rank":2,"Favourite":6,"Spawn":[100.0,0.1,-15.5]})";
  EXPECT_EQ(engine::ToJson(Profile{}), expected);
}

TEST(JsonWriter, WritesFilledNullablesNestedListsMapsAndBaseFieldsFirst) {
  Profile profile;
  profile.Best = -3;
  profile.Bonus = std::make_shared<StoredValue<int>>(25);
  profile.Unlocked.clear();
  EXPECT_NE(engine::ToJson(profile).find(R"("Best":-3,"Bonus":{"Value":25},"Unlocked":[],)"), std::string::npos);

  Shelf shelf;
  shelf.Crates.resize(1);
  shelf.Crates[0].position = {1.0f, 0.5f, -3.25f};
  shelf.Crates[0].tier = Tier::Three;
  // Given out of order: std::map sorts by key, so burger is written before fries.
  shelf.Stock = {{"fries", 2}, {"burger", 1}};
  shelf.Held = std::make_unique<Crate>();
  EXPECT_EQ(engine::ToJson(shelf),
            R"({"Crates":[{"position":[1.0,0.5,-3.25],"rotation":[0.0,0.0,0.0,1.0],"tier":3,"type":0}],)"
            R"("Stock":{"burger":1,"fries":2},)"
            R"("Held":{"position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0,1.0],"tier":1,"type":0}})");

  EXPECT_EQ(engine::ToJson(Restaurant{}), R"({"Id":7,"Title":"Noodles"})");
}

TEST(JsonWriter, WritesIntegerLimitsAndSmallTypesAsNumbers) {
  EXPECT_EQ(engine::ToJson(Limits{}),
            R"({"Low":-9223372036854775808,"High":18446744073709551615,"Small":-128,"Byte":255,)"
            R"("Ratio":0.1,"Flags":[true,false]})");
}

TEST(JsonWriter, PrimitiveCallsPlaceCommasThemselves) {
  engine::JsonWriter writer;
  writer.BeginArray();
  writer.Int(1);
  // As the second element, the object needs a comma before its brace but none before its first
  // key. Once it closes, the next value needs a comma again.
  writer.BeginObject();
  writer.Key("a");
  writer.Null();
  writer.Key("b");
  writer.BeginArray();
  writer.EndArray();
  writer.Key("c");
  writer.BeginObject();
  writer.EndObject();
  writer.EndObject();
  writer.String("s");
  writer.Float(2.0f);
  writer.Bool(false);
  writer.EndArray();
  EXPECT_EQ(writer.Text(), R"([1,{"a":null,"b":[],"c":{}},"s",2.0,false])");

  // Clear has to reset the comma state along with the text, or the 3 would come out as ",3".
  writer.Clear();
  writer.Uint(3);
  EXPECT_EQ(writer.Text(), "3");
}

TEST(JsonWriter, WritingGoesOnAfterTheTextWasTakenOrChanged) {
  engine::JsonWriter writer;
  writer.BeginArray();
  writer.Int(1);
  EXPECT_EQ(writer.Text(), "[1");
  // Text() gives a reference that can be written through. The blank becomes part of the output,
  // and the next value still gets its comma, after the blank.
  writer.Text() += ' ';
  writer.Int(2);
  const std::string longQuotes(100000, '"');
  writer.String(longQuotes);
  writer.EndArray();
  const std::string& text = writer.Text();
  // The start "[1 ,2," has 6 characters, each of the 100000 quotes takes 2 once escaped, and the
  // two enclosing quotes and the ] make 3: 200009 in all.
  ASSERT_EQ(text.size(), 6 + 2 * longQuotes.size() + 3);
  EXPECT_EQ(text.substr(0, 9), R"([1 ,2,"\")");
  EXPECT_EQ(text.substr(text.size() - 4), R"(\""])");
}

TEST(JsonWriter, EscapesOnlyWhatJsonRequires) {
  const struct {
    std::string text;
    const char* json;
  } cases[] = {
      {"plain", R"("plain")"},
      {"q\"b\\s/", R"("q\"b\\s/")"},
      {"\n\r\t\b\f", R"("\n\r\t\b\f")"},
      {std::string("\x00\x01\x1f\x7f", 4), "\"\\u0000\\u0001\\u001f\x7f\""},
      {"caf\xC3\xA9 \xF0\x9F\x8D\x94", "\"caf\xC3\xA9 \xF0\x9F\x8D\x94\""},
  };
  for (const auto& c : cases) {
    std::string out;
    engine::AppendQuotedJson(out, c.text);
    EXPECT_EQ(out, c.json);
    // Keys take a quicker path when nothing needs escaping; both must agree.
    engine::JsonWriter writer;
    writer.BeginObject();
    writer.Key(c.text);
    writer.Int(1);
    writer.EndObject();
    EXPECT_EQ(writer.Text(), std::string("{") + c.json + ":1}");
  }
}

TEST(JsonWriter, EveryByteSurvivesAnotherJsonParser) {
  std::string everyByte;
  // Stops at 127 because a single byte from 128 up is not valid UTF-8. The three bytes added next
  // stand in for that range.
  for (int c = 1; c < 128; ++c) everyByte.push_back(static_cast<char>(c));
  everyByte += "\xE2\x82\xAC";
  std::map<std::string, std::string> record{{everyByte, everyByte}};
  const auto parsed = nlohmann::json::parse(engine::ToJson(record));
  EXPECT_EQ(parsed.at(everyByte).get<std::string>(), everyByte);
}

}  // namespace
