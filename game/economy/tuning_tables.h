#pragma once
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace game {

// The tuning tables of content/tables/, read with the engine's JSON reader.
// A value the file leaves out keeps kMissing (or stays empty) so the loader
// can tell it from one the designer wrote.
inline constexpr int kMissing = std::numeric_limits<int>::min();

struct DishPrices {
  int type = kMissing;  // ResourceType
  std::string dish;
  int restaurant = kMissing;  // StageTier
  std::vector<int> prices;    // by dish tier

  template <class V>
  void Reflect(V& v) {
    v("type", type);
    v("dish", dish);
    v("restaurant", restaurant);
    v("prices", prices);
  }
};

struct DishTable {
  std::vector<int> thresholds;  // equal dishes needed besides itself, by tier; 0 at the top
  std::vector<DishPrices> dishes;

  template <class V>
  void Reflect(V& v) {
    v("thresholds", thresholds);
    v("dishes", dishes);
  }
};

struct RestaurantCrates {
  int restaurant = kMissing;  // StageTier
  std::string name;
  std::vector<int> prices;  // by button tier

  template <class V>
  void Reflect(V& v) {
    v("restaurant", restaurant);
    v("name", name);
    v("prices", prices);
  }
};

struct CrateFill {
  int min = kMissing;
  int max = kMissing;

  template <class V>
  void Reflect(V& v) {
    v("min", min);
    v("max", max);
  }
};

struct CrateTable {
  int startCoins = kMissing;
  std::vector<RestaurantCrates> restaurants;
  std::vector<CrateFill> counts;   // by button tier
  std::vector<int> countToLevel;   // by button tier; 0 at the top
  std::vector<int> orderPercents;  // order steps, dish tiers Second up
  int percentMinus = kMissing;

  template <class V>
  void Reflect(V& v) {
    v("startCoins", startCoins);
    v("restaurants", restaurants);
    v("counts", counts);
    v("countToLevel", countToLevel);
    v("orderPercents", orderPercents);
    v("percentMinus", percentMinus);
  }
};

// False with one line in `error` ("file: place: what is wrong") when the
// table cannot be read, a value is missing, unknown, wrongly typed or out of
// its range, or the lists do not line up; `into` is only filled on success.
bool LoadDishTable(const std::filesystem::path& file, DishTable& into, std::string* error);
bool LoadCrateTable(const std::filesystem::path& file, CrateTable& into, std::string* error);
bool ParseDishTable(const std::string& text, DishTable& into, std::string* error);
bool ParseCrateTable(const std::string& text, CrateTable& into, std::string* error);

}  // namespace game
