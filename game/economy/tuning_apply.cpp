/*
 * Writes prices, merge thresholds, crate fills and order percentages from two JSON tables into
 * newly built scene objects. The registered build check fetches the tables through TablesOf, which
 * keeps the last parsed pair, and passes them to ApplyTuning. From there ApplyObject hands each
 * matching component of an object to the Apply function for its type. The first failure fills
 * `problem` and ends the walk; objects already handled keep their new values.
 */
#include "game/economy/tuning_apply.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/core/scene_object.h"
#include "engine/scene/build_checks.h"
#include "engine/scene/scene_manager.h"
#include "game/crates/base_crate.h"
#include "game/crates/crate_platform.h"
#include "game/crates/crates_template_holder.h"
#include "game/resources/base_resource.h"

namespace game {
namespace {

std::string Where(const engine::SceneObject& o, const char* type) { return "[" + o.Name() + "] " + type + ": "; }

// The first entry of the type wins. The pointer leads into `t`, so it is good only as long as the
// table is.
const DishPrices* FindDish(const DishTable& t, ResourceType type) {
  for (const DishPrices& d : t.dishes)
    if (d.type == static_cast<int>(type)) return &d;
  return nullptr;
}

const RestaurantCrates* FindRestaurant(const CrateTable& t, StageTier tier) {
  for (const RestaurantCrates& r : t.restaurants)
    if (r.restaurant == static_cast<int>(tier)) return &r;
  return nullptr;
}

bool ApplyDish(const DishTable& t, BaseResource& dish, std::string& problem) {
  const DishPrices* d = FindDish(t, dish.type);
  // A negative tier turns into a huge size_t, so the single upper-bound test below catches it too.
  const auto tier = static_cast<size_t>(dish.tier);
  if (!d || tier >= d->prices.size()) {
    // Tiers count from 0 in the code and from 1 in the message: index 2 is reported as tier 3.
    problem = Where(dish.Object(), "dish") + "tables/dishes.json has no price for dish type " +
              std::to_string(static_cast<int>(dish.type)) + " at tier " + std::to_string(tier + 1);
    return false;
  }
  dish.price = d->prices[tier];
  dish.resourcesNededToFullMerge = t.thresholds[tier];
  return true;
}

bool ApplyCrate(const CrateTable& t, BaseCrate& crate, std::string& problem) {
  const auto tier = static_cast<size_t>(crate.tier);
  if (tier >= t.counts.size()) {
    problem = Where(crate.Object(), "crate") + "tables/crates.json has no fill for tier " + std::to_string(tier + 1);
    return false;
  }
  crate.minAmountOfRecources = t.counts[tier].min;
  crate.maxAmountOfRecources = t.counts[tier].max;
  return true;
}

// A missing restaurant is a problem only once a stage needs its price, so a platform without
// stages passes. Stages before the failing one have been written already.
bool ApplyPlatform(const CrateTable& t, CratePlatform& platform, std::string& problem) {
  const RestaurantCrates* r = FindRestaurant(t, platform.tierThis);
  for (CratePlatform::ButtonPropety& button : platform.buttons.Vector()) {
    for (ButtonlevelStage& stage : button.CountToUpLevel.Vector()) {
      const auto tier = static_cast<size_t>(stage.TierRes);
      if (!r || tier >= r->prices.size()) {
        problem = Where(platform.Object(), "CratePlatform") + "tables/crates.json has no crate price for restaurant " +
                  std::to_string(static_cast<int>(platform.tierThis)) + " at tier " + std::to_string(tier + 1);
        return false;
      }
      stage.Price = r->prices[tier];
      stage.CountToLevel = t.countToLevel[tier];
    }
  }
  return true;
}

bool ApplyOrders(const CrateTable& t, CratesTemplateHolder& holder, std::string& problem) {
  for (Restaraunt& r : holder.restaraunt) {
    for (Food& food : r.FoodList) {
      auto& steps = food.ResourceFoodStep.Vector();
      // The counts must be equal, because percentages are matched to steps by position alone.
      if (steps.size() != t.orderPercents.size()) {
        problem = Where(holder.Object(), "CratesTemplateHolder") + "tables/crates.json has " +
                  std::to_string(t.orderPercents.size()) + " order steps, the catalogue " +
                  std::to_string(steps.size());
        return false;
      }
      for (size_t i = 0; i < steps.size(); ++i) steps[i].Percent = t.orderPercents[i];
      food.percentMinus = t.percentMinus;
    }
  }
  return true;
}

bool ApplyObject(const DishTable& dishes, const CrateTable& crates, engine::SceneObject& o, std::string& problem) {
  for (BaseResource* d : o.GetComponents<BaseResource>())
    if (!ApplyDish(dishes, *d, problem)) return false;
  for (BaseCrate* c : o.GetComponents<BaseCrate>())
    if (!ApplyCrate(crates, *c, problem)) return false;
  for (CratePlatform* p : o.GetComponents<CratePlatform>())
    if (!ApplyPlatform(crates, *p, problem)) return false;
  for (CratesTemplateHolder* h : o.GetComponents<CratesTemplateHolder>())
    if (!ApplyOrders(crates, *h, problem)) return false;
  return true;
}

// The tables as last read, parsed again only when their text changes: every
// prefab of a start-up asks, and the files are small.
struct LoadedTables {
  // The two texts are the key of the cache; an empty `problem` means both tables parsed.
  std::string dishText, crateText;
  DishTable dishes;
  CrateTable crates;
  std::string problem;
};

// False means the file could not be opened; an empty file is read as empty text and gives true.
bool ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Null when the content has no tables (scenes made for tests keep their own
// values); a table that is there but broken is a problem.
const LoadedTables* TablesOf(const std::filesystem::path& contentRoot) {
  static std::optional<LoadedTables> cache;
  const std::filesystem::path dishFile = contentRoot / "tables/dishes.json",
                              crateFile = contentRoot / "tables/crates.json";
  std::string dishText, crateText;
  // Both reads are made in any case. When just one file is missing, its text stays empty and goes
  // on like the other.
  const bool haveDishes = ReadText(dishFile, dishText), haveCrates = ReadText(crateFile, crateText);
  if (!haveDishes && !haveCrates) return nullptr;
  // A broken pair is kept as well, so the same problem comes back without a new parse until a text
  // changes.
  if (cache && cache->dishText == dishText && cache->crateText == crateText) return &*cache;
  // Starts from empty tables, so nothing of the previous pair remains. The returned pointer leads
  // into this storage, whose content a later call may replace.
  cache.emplace();
  cache->dishText = dishText, cache->crateText = crateText;
  std::string problem;
  if (!ParseDishTable(dishText, cache->dishes, &problem))
    cache->problem = dishFile.string() + ": " + problem;
  else if (!ParseCrateTable(crateText, cache->crates, &problem))
    cache->problem = crateFile.string() + ": " + problem;
  return &*cache;
}

bool ApplyTablesOfContent(engine::SceneManager& scenes, const std::vector<engine::SceneObject*>& built,
                          std::string& problem) {
  const LoadedTables* tables = TablesOf(scenes.ContentRoot());
  if (!tables) return true;
  if (!tables->problem.empty()) {
    problem = "the tuning tables are broken: " + tables->problem;
    return false;
  }
  return ApplyTuning(tables->dishes, tables->crates, built, problem);
}

// The constant exists for its initialiser, which registers the check while static variables are
// set up; its value is not read.
const bool registered [[maybe_unused]] = engine::RegisterBuildCheck(ApplyTablesOfContent);

}  // namespace

// The entry for callers that hold the tables already; it reads no files. Pointers in `built` must
// not be null.
bool ApplyTuning(const DishTable& dishes, const CrateTable& crates, const std::vector<engine::SceneObject*>& built,
                 std::string& problem) {
  for (engine::SceneObject* o : built)
    if (!ApplyObject(dishes, crates, *o, problem)) return false;
  return true;
}

}  // namespace game
