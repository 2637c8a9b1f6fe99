// The first loop of the default content, before any client comes: buy a
// crate, tap it out, merge, sell. The sell box must pay the crates back, and
// a player who only buys, merges and sells must never be left unable to buy.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
using Key = std::pair<int, int>;  // dish type, tier

json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

// The first component of a prefab's root whose values carry `field`.
const json* RootValuesWith(const json& prefab, const char* field) {
  for (const json& c : prefab["objects"][0]["components"])
    if (c.contains("values") && c["values"].contains(field)) return &c["values"];
  return nullptr;
}

std::map<Key, json> ByTypeAndTier(const char* folder, const char* field) {
  std::map<Key, json> out;
  for (const auto& e : std::filesystem::directory_iterator(std::string(MERGEROW_CONTENT_DIR) + "/" + folder)) {
    const json prefab = ReadJson(e.path());
    if (const json* v = RootValuesWith(prefab, field)) out[{(*v)["type"].get<int>(), (*v)["tier"].get<int>()}] = *v;
  }
  return out;
}

void CollectPlatforms(const json& objects, std::vector<json>& out) {
  for (const json& o : objects) {
    if (o.contains("components"))
      for (const json& c : o["components"])
        if (c.value("type", "") == "CratePlatform") out.push_back(c["values"]);
    if (o.contains("prefab")) {  // the stages are prefab instances
      const json inside = ReadJson(std::string(MERGEROW_CONTENT_DIR) + "/" + o["prefab"].get<std::string>());
      CollectPlatforms(inside["objects"], out);
    }
    if (o.contains("children")) CollectPlatforms(o["children"], out);
  }
}

int SaleValue(int price, int tier) { return tier == 0 ? 0 : static_cast<int>(std::lround(price / 2.25)); }

TEST(CrateEconomy, SellingMergedDishesPaysEveryCrateBackAndNeverLeavesAPlayerStuck) {
  const auto dishes = ByTypeAndTier("prefabs/dishes", "price");
  const auto crates = ByTypeAndTier("prefabs/crates", "minAmountOfRecources");
  ASSERT_FALSE(dishes.empty());
  ASSERT_FALSE(crates.empty());
  const auto sale = [&](int type, int tier) { return SaleValue(dishes.at({type, tier})["price"].get<int>(), tier); };
  std::vector<json> platforms;
  for (const char* level : {"scenes/level1.json", "scenes/level2.json", "scenes/level3.json"})
    CollectPlatforms(ReadJson(std::string(MERGEROW_CONTENT_DIR) + "/" + level)["objects"], platforms);
  ASSERT_FALSE(platforms.empty());
  for (const json& platform : platforms) {
    for (const json& button : platform["buttons"]) {
      const int type = button["Types"]["TypeRes"];
      for (const json& stage : button["CountToUpLevel"]) {
        const int tier = stage["TierRes"], price = stage["Price"];
        SCOPED_TRACE("dish type " + std::to_string(type) + ", crate tier " + std::to_string(tier + 1));
        const json& crate = crates.at({type, tier});
        const int low = crate["minAmountOfRecources"], high = crate["maxAmountOfRecources"];
        const auto mergedOnce = [&](int n) { return n / 3 * sale(type, tier + 1) + n % 3 * sale(type, tier); };
        EXPECT_GE((mergedOnce(low) + mergedOnce(high)) / 2.0, 1.2 * price) << "merged once and sold";
        if (tier == 0) {
          // First dishes sell for nothing: a crate's own dishes must all find partners.
          EXPECT_EQ(low, high);
          EXPECT_EQ(low % 3, 0);
          EXPECT_GE(mergedOnce(low), price) << "the smallest crate, merged and sold";
        } else {
          EXPECT_GE(low * sale(type, tier), price) << "the smallest crate, sold as it came";
        }
        EXPECT_GT(sale(type, tier + 1), 3 * sale(type, tier)) << "merging before selling must pay";
      }
    }
  }
}

}  // namespace
