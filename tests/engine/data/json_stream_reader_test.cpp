/*
 * Checks that reading JSON from a stream in small chunks gives the same result as reading the
 * whole text at once. FromText and FromStream both go through Outcome, which turns a read into one
 * string, so a single comparison covers values, error wording and offsets. The whole-text read
 * serves as the reference.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "json_test_types.h"

namespace {

using namespace jsontest;

// What a read of `text` gives: the record written back, or the error.
template <class Read>
std::string Outcome(Read read) {
  Profile profile;
  std::string error;
  return read(profile, error) ? engine::ToJson(profile) : "error: " + error;
}

std::string FromText(const std::string& text) {
  return Outcome([&](Profile& p, std::string& error) { return engine::FromJson(text, p, &error); });
}

std::string FromStream(const std::string& text, std::size_t chunk) {
  return Outcome([&](Profile& p, std::string& error) {
    std::istringstream in(text);
    // The middle argument is the offset the text starts from; 0 keeps the offsets in errors equal
    // to those of FromText.
    engine::JsonReader reader(in, 0, chunk);
    if (reader.Read(p)) return true;
    error = reader.Error();
    return false;
  });
}

// Chunks of 1 put an edge between any two bytes.
const std::size_t kChunks[] = {1, 2, 3, 7, engine::JsonReader::kStreamChunk};

// Chunk edges fall inside every kind of token somewhere in these texts.
TEST(JsonStreamReader, ReadsAsTheWholeTextDoesWhereverTheChunksEnd) {
  const std::string good =
      "\xEF\xBB\xBF"
      R"({"Level":{"Value":-12},"Name":"a\"\\\n\u00e9\ud83c\udf54 ok","Best":null,"Sound":{"Value":false},)"
      R"( "Unlocked" : [1, 2,3],"Offsets":[0.5,-1e-3,2E+2],"Spawn":[1,2.5,3],"Bonus":{"Value":0},)"
      R"("extra":{"deep":[true,{"x":[]}],"s":"\/"},"F\u0061vourite":6}   )";
  const std::string cases[] = {
      good,
      "",
      "   ",
      R"({"Level":{"Value":"1"}})",
      R"({"Level":{"Value":3000000000}})",
      R"({"Name":"a	b"})",
      R"({"Name":"\ud800"})",
      R"({"Sound":{"Value":tru}})",
      R"({"Speed":{"Value":1.x}})",
      R"({"Unlocked":[1,]})",
      R"({"Unlocked":[1 2]})",
      R"({"a" 1})",
      "{} {}",
      "[]]",
  };
  for (const std::string& text : cases) {
    const std::string expected = FromText(text);
    for (std::size_t chunk : kChunks) EXPECT_EQ(FromStream(text, chunk), expected) << text << " in chunks of " << chunk;
  }
  // Cuts the good text at each length from 0 up. The last three cuts only lose trailing blanks, so
  // they still read as complete records.
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    const std::string prefix = good.substr(0, cut);
    EXPECT_EQ(FromStream(prefix, 3), FromText(prefix)) << prefix;
  }
}

TEST(JsonStreamReader, CountsOffsetsFromWhereTheStreamStandsInItsText) {
  std::istringstream in(R"({"Level":{"Value":"1"}})");
  engine::JsonReader reader(in, 1000, 4);
  Profile profile;
  EXPECT_FALSE(reader.Read(profile));
  // The opening quote of "1" is at 18 in the text and the stream is said to start at 1000, hence
  // 1018.
  EXPECT_EQ(reader.Error(), "expected an integer, found a string at offset 1018 (Level.Value)");
}

}  // namespace
