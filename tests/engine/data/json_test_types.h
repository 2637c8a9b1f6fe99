/*
 * Gives the JSON tests records with many kinds of field: nested records, enums, nullable and
 * owning pointers, lists, a map and a base class. Each record has a Reflect template that hands a
 * visitor the key and a reference to each field. The order of those calls is the order of keys in
 * the written text, and tests compare whole texts, so reordering them or changing a default breaks
 * expected strings.
 */
#pragma once

// Small records shaped like the game's saved data, shared by the JSON tests.

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/array.h"

namespace jsontest {

template <class T>
struct StoredValue {
  T Value{};
  StoredValue() = default;
  // Not explicit, so a plain T converts to a StoredValue.
  StoredValue(T value) : Value(value) {}
  template <class V>
  void Reflect(V& v) {
    v("Value", Value);
  }
};

enum class Tier { One = 1, Two = 2, Three = 3 };
// Stored in one byte, yet JSON shows it as a number, 0 or 6.
enum class Dish : std::uint8_t { Burger = 0, Ramen = 6 };

struct Profile {
  StoredValue<int> Level{1};
  StoredValue<int> Coins{150};
  StoredValue<bool> Sound{true};
  StoredValue<float> Speed{1.0f};
  std::string Name = "Chef \"Bob\"\n\t\\";
  std::optional<int> Best;
  std::shared_ptr<StoredValue<int>> Bonus;
  std::vector<int> Unlocked{1, 2};
  engine::Array<float> Offsets{0.5f, -3.25f};
  Tier Rank = Tier::Two;
  Dish Favourite = Dish::Ramen;
  glm::vec3 Spawn{100.0f, 0.1f, -15.5f};

  template <class V>
  void Reflect(V& v) {
    v("Level", Level);
    v("Coins", Coins);
    v("Sound", Sound);
    v("Speed", Speed);
    v("Name", Name);
    v("Best", Best);
    v("Bonus", Bonus);
    v("Unlocked", Unlocked);
    v("Offsets", Offsets);
    v("Rank", Rank);
    v("Favourite", Favourite);
    v("Spawn", Spawn);
  }
};

struct Crate {
  engine::Array<float> position{0.0f, 0.0f, 0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Tier tier = Tier::One;
  Dish type = Dish::Burger;

  template <class V>
  void Reflect(V& v) {
    v("position", position);
    v("rotation", rotation);
    v("tier", tier);
    v("type", type);
  }
};

struct Shelf {
  std::vector<Crate> Crates;
  std::map<std::string, int> Stock;
  std::unique_ptr<Crate> Held;

  template <class V>
  void Reflect(V& v) {
    v("Crates", Crates);
    v("Stock", Stock);
    v("Held", Held);
  }
};

struct Building {
  int Id = 7;
  template <class V>
  void Reflect(V& v) {
    v("Id", Id);
  }
};

struct Restaurant : Building {
  std::string Title = "Noodles";
  template <class V>
  void Reflect(V& v) {
    // Called first so that Id comes before Title in the text.
    Building::Reflect(v);
    v("Title", Title);
  }
};

}  // namespace jsontest
