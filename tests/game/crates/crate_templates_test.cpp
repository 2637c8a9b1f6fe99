/*
 * Loads the JSON crate prefabs of the default content through the scene manager and checks them as
 * data, without running a frame. The fixture bakes the pictures and sets the content root first,
 * because the prefab paths are relative to that root and the sprite names are looked up later.
 * LoadAll turns the sorted file list into a map from path to crate, and both tests walk that map.
 * One checks each crate by itself, the other compares the crates of one dish across its tiers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/render/image_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_manager.h"
#include "game/crates/base_crate.h"
#include "game/visuals/float_and_fade.h"

namespace {

using game::BaseCrate;
using game::ResourceTier;
using game::ResourceType;

constexpr int kInteractableLayer = 8;
const char* const kCrateFolder = "prefabs/crates";

// The directory iterator promises no order, so the sort makes loads and failure messages come in
// the same order on every machine.
std::vector<std::string> CratePrefabPaths() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MERGEROW_CONTENT_DIR) + "/" + kCrateFolder))
    if (entry.path().extension() == ".json")
      paths.push_back(std::string(kCrateFolder) + "/" + entry.path().filename().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The default content's crate templates, read the way the game reads them.
class CrateTemplates : public ::testing::Test {
 protected:
  CrateTemplates() {
    game::BakeGamePictures();
    host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  }
  // A prefab without a crate on its root is reported and left out, so the tests get no null
  // pointers and the remaining prefabs are still checked.
  std::map<std::string, BaseCrate*> LoadAll() {
    std::map<std::string, BaseCrate*> out;
    for (const std::string& path : CratePrefabPaths()) {
      engine::SceneObject* root = host.Scenes().LoadPrefab(path);
      BaseCrate* crate = root ? root->GetComponent<BaseCrate>() : nullptr;
      EXPECT_NE(crate, nullptr) << path << " has no crate on its root";
      if (crate) out[path] = crate;
    }
    return out;
  }

  // Declared before the host, so it is constructed first and destroyed last and also hears what
  // the host logs while starting.
  engine::LogCapture log;
  engine::Host host;
};

TEST_F(CrateTemplates, EveryCrateLoadsCleanlyAndCanBeTapped) {
  const auto crates = LoadAll();
  ASSERT_FALSE(crates.empty());
  for (const auto& [path, crate] : crates) {
    SCOPED_TRACE(path);
    const engine::SceneObject& root = crate->Object();
    EXPECT_EQ(root.Layer(), kInteractableLayer) << "the finger's cast would miss it";
    EXPECT_NE(root.GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_FLOAT_EQ(crate->timeBetweeninteractions, 0.15f);
    EXPECT_GE(crate->minAmountOfRecources, 1);
    EXPECT_LE(crate->minAmountOfRecources, crate->maxAmountOfRecources);
    EXPECT_LE(crate->tier, ResourceTier::Fourth) << "buttons never sell crates above the fourth tier";
    ASSERT_NE(crate->scaleFeadback.Get(), nullptr);
    EXPECT_EQ(crate->scaleFeadback->Object().Name(), "PushFeecback");
    ASSERT_NE(crate->spawnFeedback.Get(), nullptr);
    EXPECT_EQ(crate->spawnFeedback->Object().Name(), "SpawnFeedback");
    for (const auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_NE(engine::ImageLibrary::Instance().FindSprite(sprite->sprite), nullptr) << sprite->sprite;
  }
  for (const auto& line : log.lines())
    EXPECT_LT(line.level, engine::LogLevel::Warning) << "[" << line.context << "] " << line.message;
}

TEST_F(CrateTemplates, EachDishHasOneCrateOfEveryButtonTierAndBetterCratesHoldFewerDishes) {
  std::map<ResourceType, std::map<ResourceTier, const BaseCrate*>> found;
  for (const auto& [path, crate] : LoadAll()) {
    // operator[] creates the missing entries, so a new pair counts 0; a repeated pair is reported
    // and then replaces the earlier crate.
    EXPECT_EQ(found[crate->type].count(crate->tier), 0u) << path << " repeats a dish and tier";
    found[crate->type][crate->tier] = crate;
  }
  EXPECT_EQ(found.size(), static_cast<size_t>(game::ResourceTypeCount));
  for (const auto& [type, tiers] : found) {
    SCOPED_TRACE(game::ResourceTypeName(type));
    ASSERT_EQ(tiers.size(), 4u);
    // The at() calls need the keys 0 to 3 and throw if one is missing, for instance when a dish
    // has tiers 0, 1, 2 and 4. Equal maximums pass: 3, 3, 2, 1 is accepted, 2, 3 is not.
    for (int t = 1; t < 4; ++t) {
      const BaseCrate* lower = tiers.at(static_cast<ResourceTier>(t - 1));
      const BaseCrate* higher = tiers.at(static_cast<ResourceTier>(t));
      EXPECT_LE(higher->maxAmountOfRecources, lower->maxAmountOfRecources);
    }
  }
}

}  // namespace
