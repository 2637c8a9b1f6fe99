/*
 * Feeds small JSON texts to the parsers of the dish and crate tables and checks the values read or
 * the error given. Two well-formed texts serve as the base, and the faulty ones are made from them
 * by replacing one piece. That way each case differs from a good table in a single place, and the
 * message can be tied to it.
 */
#include "game/economy/tuning_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The list lengths belong together: three thresholds call for three prices per dish. In the crate
// table below, two counts call for two prices and two countToLevel values.
const char* kDishes = R"({"thresholds": [2, 2, 0],
  "dishes": [{"type": 0, "dish": "burger", "restaurant": 0, "prices": [10, 34, 120]}]})";
const char* kCrates =
    R"({"startCoins": 150, "restaurants": [{"restaurant": 0, "name": "Fast food", "prices": [20, 40]}],
  "counts": [{"min": 6, "max": 6}, {"min": 3, "max": 5}], "countToLevel": [8, 0], "orderPercents": [60, 40],
  "percentMinus": 5})";

// `text` with the first `from` replaced by `to`.
std::string With(std::string text, const std::string& from, const std::string& to) {
  // Works on its own copy, so the base text stays intact for the next case. A `from` that does not
  // occur makes replace throw std::out_of_range, so a mistyped case cannot pass unnoticed.
  return text.replace(text.find(from), from.size(), to);
}

TEST(TuningTables, ReadEveryValueOfWellFormedTables) {
  game::DishTable dishes;
  std::string error;
  ASSERT_TRUE(game::ParseDishTable(kDishes, dishes, &error)) << error;
  EXPECT_EQ(dishes.thresholds, (std::vector<int>{2, 2, 0}));
  ASSERT_EQ(dishes.dishes.size(), 1u);
  EXPECT_EQ(dishes.dishes[0].dish, "burger");
  EXPECT_EQ(dishes.dishes[0].prices, (std::vector<int>{10, 34, 120}));
  game::CrateTable crates;
  ASSERT_TRUE(game::ParseCrateTable(kCrates, crates, &error)) << error;
  EXPECT_EQ(crates.startCoins, 150);
  EXPECT_EQ(crates.restaurants[0].prices, (std::vector<int>{20, 40}));
  EXPECT_EQ(crates.counts[1].max, 5);
  EXPECT_EQ(crates.percentMinus, 5);
}

// Each fault names its place and what was expected; the target stays as it was.
TEST(TuningTables, RefuseMissingUnknownWronglyTypedAndMisalignedValuesNamingThePlace) {
  // `crates` picks the parser and `says` is a part the message has to contain. Limits may depend
  // on other values: with a min of 3, a max of 2 is refused with \"must be 3 or more\".
  struct Case {
    std::string text;
    bool crates;
    const char* says;
  } cases[] = {
      {With(kDishes, R"("type": 0, )", ""), false, "dishes[0].type: missing"},
      {With(kDishes, R"("prices": [10, 34, 120])", R"("prices": [10, 34])"), false,
       "dishes[0].prices: expected 3 prices"},
      {With(kDishes, "34", "\"34\""), false, "expected an integer, found a string at offset"},
      {With(kDishes, "34", "\"34\""), false, "(dishes[0].prices[1])"},
      {With(kDishes, "\"dish\"", "\"dihs\""), false, "no field 'dihs' to set"},
      {With(kDishes, "120", "-1"), false, "dishes[0].prices[2]: must be 1 or more"},
      {With(kCrates, R"("percentMinus": 5)", R"("percentMinus": 5.5)"), true, "(percentMinus)"},
      {With(kCrates, R"(, "countToLevel": [8, 0])", ""), true, "countToLevel: expected 2 counts"},
      {With(kCrates, R"({"min": 3, "max": 5})", R"({"min": 3, "max": 2})"), true, "counts[1].max: must be 3 or more"},
      {With(kCrates, R"("startCoins": 150, )", ""), true, "startCoins: missing"},
      {With(kCrates, R"("name": "Fast food", )", ""), true, "restaurants[0].name: missing"},
      {With(kCrates, "\"prices\": [20, 40]", "\"prices\": [20, 40, 85]"), true, "restaurants[0].prices: expected 2"},
      {"{\"startCoins\": ", true, "unexpected end of text"},
  };
  for (const Case& c : cases) {
    std::string error;
    game::DishTable dishes;
    game::CrateTable crates;
    // A value that no case contains, so a parser that wrote to its target before finding the fault
    // would be caught.
    crates.startCoins = 7;
    const bool read =
        c.crates ? game::ParseCrateTable(c.text, crates, &error) : game::ParseDishTable(c.text, dishes, &error);
    EXPECT_FALSE(read) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << "\n" << error;
    EXPECT_TRUE(dishes.dishes.empty());
    EXPECT_EQ(crates.startCoins, 7) << "nothing of a refused table is kept";
  }
}

TEST(TuningTables, ALoadNamesTheFile) {
  game::CrateTable crates;
  std::string error;
  EXPECT_FALSE(game::LoadCrateTable("/nonexistent/crates.json", crates, &error));
  // Compares the whole message, since a failed load has to put the path in front of the reason.
  EXPECT_EQ(error, "/nonexistent/crates.json: cannot open the table");
}

}  // namespace
