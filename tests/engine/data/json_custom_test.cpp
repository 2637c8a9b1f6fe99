/*
 * Exercises types that choose their own stored form through free WriteJson and ReadJson overloads.
 * The overloads sit in the namespace of their types, because the engine's templates, included
 * before them, can find them there by argument-dependent lookup. Order and Release merely reflect
 * their fields, so the overloads are reached from inside arrays and objects, and errors raised
 * there must still carry the key path.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "engine/data/json.h"

namespace customtest {

struct Dish {
  std::string name;
};

// What a reference to another object does: written as an id, resolved through
// the reader's context.
struct DishRef {
  // Not owned: it points into the DishTable, whose map nodes stay put when others are added. Null
  // means no dish.
  const Dish* dish = nullptr;
};

using DishTable = std::map<std::string, Dish>;

void WriteJson(engine::JsonWriter& writer, const DishRef& ref) {
  ref.dish ? writer.String(ref.dish->name) : writer.Null();
}

bool ReadJson(engine::JsonReader& reader, DishRef& ref) {
  if (reader.Peek() == engine::JsonKind::Null) {
    ref.dish = nullptr;
    // Peek leaves the null in place, so it has to be consumed here.
    return reader.SkipNull();
  }
  // Taken before ReadString moves on, so an unknown id is reported where its string starts.
  const std::size_t start = reader.Offset();
  std::string id;
  if (!reader.ReadString(id)) return false;
  // The cast is unchecked: the caller must have passed a DishTable to SetContext before reading.
  const auto& table = *static_cast<const DishTable*>(reader.Context());
  const auto found = table.find(id);
  if (found == table.end()) return reader.Fail("unknown dish '" + id + "'", start);
  ref.dish = &found->second;
  return true;
}

struct Order {
  DishRef main;
  std::vector<DishRef> sides;
  template <class V>
  void Reflect(V& v) {
    v("main", main);
    v("sides", sides);
  }
};

// Reflected, but its stored form is its own: the free functions win.
struct Version {
  int major = 1;
  int minor = 2;
  template <class V>
  void Reflect(V& v) {
    v("major", major);
    v("minor", minor);
  }
};

void WriteJson(engine::JsonWriter& writer, const Version& version) {
  writer.String(std::to_string(version.major) + "." + std::to_string(version.minor));
}

bool ReadJson(engine::JsonReader& reader, Version& version) {
  std::string text;
  if (!reader.ReadString(text)) return false;
  // Both numbers must match: "3.14" converts two, "three" none. No message is set here, so the
  // reader supplies its own.
  return std::sscanf(text.c_str(), "%d.%d", &version.major, &version.minor) == 2;
}

struct Release {
  Version version;
  template <class V>
  void Reflect(V& v) {
    v("version", version);
  }
};

}  // namespace customtest

namespace {

using namespace customtest;

TEST(JsonCustomisation, ReferencesGoOutAsIdsAndComeBackThroughTheContext) {
  DishTable table{{"ramen", {"ramen"}}, {"gyoza", {"gyoza"}}};
  Order order{{&table["ramen"]}, {{&table["gyoza"]}, {}}};
  const std::string text = engine::ToJson(order);
  EXPECT_EQ(text, R"({"main":"ramen","sides":["gyoza",null]})");

  Order copy;
  engine::JsonReader reader(text);
  reader.SetContext(&table);
  ASSERT_TRUE(reader.Read(copy)) << reader.Error();
  // Addresses are compared, not names: the copy must refer to the very same table entry.
  EXPECT_EQ(copy.main.dish, &table["ramen"]);
  ASSERT_EQ(copy.sides.size(), 2u);
  EXPECT_EQ(copy.sides[0].dish, &table["gyoza"]);
  EXPECT_EQ(copy.sides[1].dish, nullptr);

  engine::JsonReader unknown(R"({"sides":["pizza"]})");
  unknown.SetContext(&table);
  EXPECT_FALSE(unknown.Read(copy));
  EXPECT_EQ(unknown.Error(), "unknown dish 'pizza' at offset 10 (sides[0])");
}

TEST(JsonCustomisation, FreeFunctionsTakePrecedenceOverReflect) {
  Release release;
  release.version = {3, 14};
  const std::string text = engine::ToJson(release);
  // Through Reflect this would have been an object with major and minor.
  EXPECT_EQ(text, R"({"version":"3.14"})");

  Release copy;
  ASSERT_TRUE(engine::FromJson(text, copy));
  EXPECT_EQ(copy.version.major, 3);
  EXPECT_EQ(copy.version.minor, 14);
}

TEST(JsonCustomisation, AFalseReturnWithoutAMessageStillExplainsItself) {
  Release release;
  std::string error;
  EXPECT_FALSE(engine::FromJson(R"({"version":"three"})", release, &error));
  EXPECT_EQ(error, "invalid value at offset 11 (version)");
}

}  // namespace
