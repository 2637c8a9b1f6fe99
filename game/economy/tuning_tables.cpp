/*
 * Builds the two tables from JSON and refuses any that is incomplete. A load reads the whole file
 * as text and passes it to the table's parse function, which reads into a fresh table, runs that
 * table's check function and hands the result over once both steps pass. The check functions share
 * one problem collector that keeps the first failure, so the order of the checks decides what the
 * designer is told.
 */
#include "game/economy/tuning_tables.h"

#include <fstream>
#include <iterator>

#include "engine/data/json_reader.h"

namespace game {
namespace {

// Collects the first problem of a table's values, with its place.
class Checks {
 public:
  bool Ok() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

  // Later failures are dropped, so a check may run on values already found bad without hiding the
  // earlier message.
  void Fail(const std::string& place, const std::string& what) {
    if (problem_.empty()) problem_ = place + ": " + what;
  }
  void Present(const std::string& place, int value) {
    if (value == kMissing) Fail(place, "missing");
  }
  // A type of -1 with a least of 0 reads "dishes[0].type: must be 0 or more", while kMissing is
  // reported as missing instead of as too small.
  void AtLeast(const std::string& place, int value, int least) {
    Present(place, value);
    if (value != kMissing && value < least) Fail(place, "must be " + std::to_string(least) + " or more");
  }
  void Length(const std::string& place, const std::vector<int>& values, size_t count, const char* what) {
    if (values.size() != count)
      Fail(place, "expected " + std::to_string(count) + " " + what + ", found " + std::to_string(values.size()));
  }
  void NotEmpty(const std::string& place, size_t size) {
    if (size == 0) Fail(place, "missing or empty");
  }
  // An empty list passes here, so callers pair this with NotEmpty or Length.
  void AllAtLeast(const std::string& place, const std::vector<int>& values, int least) {
    for (size_t i = 0; i < values.size(); ++i) AtLeast(place + "[" + std::to_string(i) + "]", values[i], least);
  }

 private:
  std::string problem_;
};

std::string Item(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// The number of thresholds sets the number of tiers, and each dish must have one price for each of
// them.
void CheckDishes(const DishTable& t, Checks& c) {
  c.NotEmpty("thresholds", t.thresholds.size());
  c.AllAtLeast("thresholds", t.thresholds, 0);
  c.NotEmpty("dishes", t.dishes.size());
  for (size_t i = 0; i < t.dishes.size(); ++i) {
    const DishPrices& d = t.dishes[i];
    const std::string at = Item("dishes", i);
    c.AtLeast(at + ".type", d.type, 0);
    if (d.dish.empty()) c.Fail(at + ".dish", "missing");
    c.AtLeast(at + ".restaurant", d.restaurant, 0);
    // With three thresholds and two prices the first dish reports "dishes[0].prices: expected 3
    // prices (one per tier of thresholds), found 2".
    c.Length(at + ".prices", d.prices, t.thresholds.size(), "prices (one per tier of thresholds)");
    c.AllAtLeast(at + ".prices", d.prices, 1);
  }
}

// The length of counts sets the tiers that prices and countToLevel must match; orderPercents is
// not tied to it and just has to be non-empty.
void CheckCrates(const CrateTable& t, Checks& c) {
  c.AtLeast("startCoins", t.startCoins, 0);
  c.NotEmpty("counts", t.counts.size());
  const size_t tiers = t.counts.size();
  for (size_t i = 0; i < tiers; ++i) {
    c.AtLeast(Item("counts", i) + ".min", t.counts[i].min, 1);
    // The maximum may equal the minimum but not fall below it: a minimum of 3 refuses 2. A missing
    // minimum is replaced by 1, since kMissing would be no bound at all.
    c.AtLeast(Item("counts", i) + ".max", t.counts[i].max, t.counts[i].min == kMissing ? 1 : t.counts[i].min);
  }
  c.NotEmpty("restaurants", t.restaurants.size());
  for (size_t i = 0; i < t.restaurants.size(); ++i) {
    const RestaurantCrates& r = t.restaurants[i];
    const std::string at = Item("restaurants", i);
    c.AtLeast(at + ".restaurant", r.restaurant, 0);
    if (r.name.empty()) c.Fail(at + ".name", "missing");
    c.Length(at + ".prices", r.prices, tiers, "prices (one per tier of counts)");
    c.AllAtLeast(at + ".prices", r.prices, 1);
  }
  c.Length("countToLevel", t.countToLevel, tiers, "counts (one per tier of counts)");
  c.AllAtLeast("countToLevel", t.countToLevel, 0);
  c.NotEmpty("orderPercents", t.orderPercents.size());
  c.AllAtLeast("orderPercents", t.orderPercents, 0);
  c.AtLeast("percentMinus", t.percentMinus, 0);
}

// Reading goes into a new table whose numbers start as kMissing, so values already in the caller's
// table cannot pass for ones the text left out.
template <class Table, class Check>
bool Parse(const std::string& text, Table& into, std::string* error, Check check) {
  Table read;
  engine::JsonReader reader(text);
  reader.RefuseUnknownKeys(true);  // a misspelt key would silently keep nothing
  if (!reader.Read(read)) {
    if (error) *error = reader.Error();
    return false;
  }
  Checks checks;
  check(read, checks);
  if (!checks.Ok()) {
    if (error) *error = checks.Problem();
    return false;
  }
  into = std::move(read);
  return true;
}

// Table-independent file handling; the parse function is passed in, and its message lands in a
// local string so the file name can be put in front.
template <class Table>
bool Load(const std::filesystem::path& file, Table& into, std::string* error,
          bool (*parse)(const std::string&, Table&, std::string*)) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file.string() + ": cannot open the table";
    return false;
  }
  // The braces matter: with parentheses this line could be parsed as a function declaration.
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::string inner;
  if (parse(text, into, &inner)) return true;
  if (error) *error = file.string() + ": " + inner;
  return false;
}

}  // namespace

bool ParseDishTable(const std::string& text, DishTable& into, std::string* error) {
  return Parse(text, into, error, CheckDishes);
}

bool ParseCrateTable(const std::string& text, CrateTable& into, std::string* error) {
  return Parse(text, into, error, CheckCrates);
}

bool LoadDishTable(const std::filesystem::path& file, DishTable& into, std::string* error) {
  return Load(file, into, error, ParseDishTable);
}

bool LoadCrateTable(const std::filesystem::path& file, CrateTable& into, std::string* error) {
  return Load(file, into, error, ParseCrateTable);
}

}  // namespace game
