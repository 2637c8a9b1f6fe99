/*
 * Checks the dish prefabs and their label as the game would use them: parts and references, prices
 * and tiers, the main scene's catalogue and pools, physics, picking and readability on screen.
 * Each test gets its own host with the UI, tweens and baked pictures set up before anything loads.
 * Data tests read the templates directly, while the physics and camera tests place copies, step
 * frames and measure the result. A log capture runs for the whole life of the fixture, and tests
 * that care about it check it last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/image_library.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/player/world_picking.h"
#include "game/progression/pool_generator.h"
#include "game/resources/base_resource.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/resources_world_ui.h"
#include "game/visuals/float_and_fade.h"

namespace {

using game::BaseResource;
using game::ResourceTier;
using game::ResourceType;
using game::StageTier;

// Used both as the expected layer of a dish root and, shifted to 1 << 8 = 256, as the mask of the
// picking cast.
constexpr int kDishLayer = 8;
// The yardstick for collider diameter, label width and the spacing of placed dishes; changing it
// moves all those limits together.
constexpr float kCellSize = 1.4f;  // a merge grid cell
const char* const kDishFolder = "prefabs/dishes";
const char* const kLabelPrefab = "prefabs/ui/resource_label.json";

// The restaurant each dish is served in.
const std::map<ResourceType, StageTier> kRestaurantOf = {
    {ResourceType::Burger, StageTier::FastFoodRestaurant},  {ResourceType::FrenchFries, StageTier::FastFoodRestaurant},
    {ResourceType::Cola, StageTier::FastFoodRestaurant},    {ResourceType::SushiRolls, StageTier::AsianRestaurant},
    {ResourceType::Noodles, StageTier::AsianRestaurant},    {ResourceType::Ramen, StageTier::AsianRestaurant},
    {ResourceType::Pizza, StageTier::ItalianRestaurant},    {ResourceType::Pasta, StageTier::ItalianRestaurant},
    {ResourceType::Tiramisu, StageTier::ItalianRestaurant},
};

// Files without the .json extension are skipped, and the sort makes the order independent of the
// file system.
std::vector<std::string> DishPrefabPaths() {
  std::vector<std::string> paths;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(MERGEROW_CONTENT_DIR) + "/" + kDishFolder))
    if (entry.path().extension() == ".json")
      paths.push_back(std::string(kDishFolder) + "/" + entry.path().filename().string());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// The walk starts at the object itself, so an object counts as a child of itself. It ends with
// false once there is no parent left.
bool IsChildOf(const engine::SceneObject& object, const engine::SceneObject& root) {
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (&t->Object() == &root) return true;
  return false;
}

// The default content's templates, read the way the game reads them, with
// every log line kept so a broken reference or a misspelt field fails here.
class DishTemplatesTest : public ::testing::Test {
 protected:
  // The pictures are baked and the content root set before a test loads a prefab, since paths are
  // relative to that root and the sprite names are looked up in the image library.
  DishTemplatesTest() {
    host.GetInput().SetScreenSize({540, 960});
    engine::EnsureUi();
    engine::Tweens();
    game::BakeGamePictures();
    host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  }

  // Returns the template's own component, not a copy. Null stands for a failed load as well as for
  // a root without a BaseResource.
  BaseResource* LoadDish(const std::string& path) {
    engine::SceneObject* root = host.Scenes().LoadPrefab(path);
    return root ? root->GetComponent<BaseResource>() : nullptr;
  }
  // Every template by file, failing the test for one that does not load.
  std::vector<std::pair<std::string, BaseResource*>> LoadAllDishes() {
    std::vector<std::pair<std::string, BaseResource*>> out;
    for (const std::string& path : DishPrefabPaths()) {
      BaseResource* dish = LoadDish(path);
      // ASSERT cannot be used in a function that returns a value, so a bad file is reported here
      // and left out. Callers therefore receive only non-null pointers.
      EXPECT_NE(dish, nullptr) << path << " has no dish on its root";
      if (dish) out.emplace_back(path, dish);
    }
    return out;
  }
  // Looks at everything captured since the fixture was built, so it belongs at the end of a test,
  // after the last load or frame.
  void ExpectNoWarnings() {
    for (const auto& line : log.lines())
      EXPECT_LT(line.level, engine::LogLevel::Warning) << "[" << line.context << "] " << line.message;
  }
  // The game's view: the camera of the level scenes.
  engine::Camera* AddGameCamera() {
    auto* o = host.CreateObject("Main Camera");
    o->SetTag("MainCamera");
    // From a height of 23.75 and pitched down 42 degrees, the view meets the ground 23.75 / tan 42
    // ≈ 26.4 units ahead, near x = 2. The dishes are placed around x = 3.4 to 4.8 to be in sight.
    o->GetTransform().SetPosition({28.38f, 23.75f, 0});
    o->GetTransform().SetEulerAngles({42, -90, 0});
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 26;
    return camera;
  }
  // A copy lying where it is put, as a dish restored from the save does.
  BaseResource* PlaceDish(const std::string& path, glm::vec3 at, float yaw = 0) {
    // The yaw is in degrees about the vertical. Only the copy is started with LoadResourceOnStart;
    // the template stays as loaded for the next caller.
    BaseResource* templ = LoadDish(path);
    if (!templ) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(templ->Object(), at, engine::QuatFromEuler({0, yaw, 0}));
    BaseResource* dish = copy ? copy->GetComponent<BaseResource>() : nullptr;
    if (dish) dish->LoadResourceOnStart();
    return dish;
  }
  // Steps of 1/64 second are exact in binary, so 64 frames make one second without rounding.
  void Frames(int n) { host.StepFrames(n, 1.0f / 64); }

  // Declared before the host, so it is built first and destroyed last: lines logged while the host
  // starts or shuts down still have a capture to go to.
  engine::LogCapture log;
  engine::Host host;
};

TEST_F(DishTemplatesTest, EveryTemplateLoadsCleanlyWithItsPartsWired) {
  const auto dishes = LoadAllDishes();
  ASSERT_FALSE(dishes.empty());
  for (const auto& [path, dish] : dishes) {
    SCOPED_TRACE(path);
    const engine::SceneObject& root = dish->Object();
    EXPECT_EQ(root.Layer(), kDishLayer) << "the finger's cast would miss it";
    // The parts the dish drives, found where its code expects them.
    ASSERT_NE(dish->visuals.Get(), nullptr);
    EXPECT_EQ(dish->visuals->Name(), "Visuals");
    ASSERT_NE(dish->trail.Get(), nullptr);
    EXPECT_EQ(dish->trail->Object().Name(), "ResourceTrail");
    // Pointers to the handles, paired with the object names they must lead to, let one loop check
    // all three without copying a handle.
    const std::pair<const engine::Handle<game::FeedbackPlayer>*, const char*> feedbacks[] = {
        {&dish->spawnFeedback, "SpawnFeedback"},
        {&dish->scaleFeedback, "ScaleFeedback"},
        {&dish->mergeToThisFeadback, "MergeToThisFeadback"}};
    for (const auto& [feedback, name] : feedbacks) {
      ASSERT_NE(feedback->Get(), nullptr) << name;
      EXPECT_EQ((*feedback)->Object().Name(), name);
    }
    ASSERT_NE(dish->resourceRenderer.Get(), nullptr);
    // The renderer may sit on the visuals object itself or anywhere below it, as IsChildOf accepts
    // both.
    EXPECT_TRUE(IsChildOf(dish->resourceRenderer->Object(), *dish->visuals)) << "the held dish grows its visuals";
    EXPECT_EQ(dish->speed, 10);
    // Physics: a dynamic body on the root that can only turn about the vertical.
    ASSERT_NE(dish->resourceRigidbody.Get(), nullptr);
    EXPECT_EQ(&dish->resourceRigidbody->Object(), &root);
    EXPECT_FALSE(dish->resourceRigidbody->IsKinematic());
    EXPECT_TRUE(dish->resourceRigidbody->FreezeRotationX());
    EXPECT_TRUE(dish->resourceRigidbody->FreezeRotationZ());
    const auto* collider = root.GetComponent<engine::SphereCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FALSE(collider->IsTrigger());
    // Two dishes in neighbouring cells stand 1.4 apart, so the diameter has to stay under that: a
    // radius of 0.7 already fails.
    EXPECT_LT(2 * collider->Radius(), kCellSize) << "neighbouring cells would push each other";
    // The picture of orders and quests, and the one standing on the plate, are baked.
    EXPECT_EQ(dish->spriteForUi.rfind("emoji:", 0), 0u);
    EXPECT_NE(engine::ImageLibrary::Instance().FindSprite(dish->spriteForUi), nullptr) << dish->spriteForUi;
    for (const auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true))
      EXPECT_NE(engine::ImageLibrary::Instance().FindSprite(sprite->sprite), nullptr) << sprite->sprite;
  }
  ExpectNoWarnings();
}

TEST_F(DishTemplatesTest, EveryDishAndTierExistsOnceInItsRestaurant) {
  // Keeps every path for a type and tier, so that duplicates are counted rather than overwritten.
  std::map<std::pair<ResourceType, ResourceTier>, std::vector<std::string>> found;
  for (const auto& [path, dish] : LoadAllDishes()) {
    found[{dish->type, dish->tier}].push_back(path);
    const auto restaurant = kRestaurantOf.find(dish->type);
    // Stops before the next line would read through the end iterator for a type the table does not
    // know.
    ASSERT_NE(restaurant, kRestaurantOf.end()) << path;
    EXPECT_EQ(dish->tierRestaraunt, restaurant->second) << path;
  }
  for (const auto& [type, restaurant] : kRestaurantOf) {
    for (int tier = 0; tier < game::ResourceTierCount; ++tier) {
      // Uses find rather than the index operator, which would insert an empty entry for a missing
      // dish and so spoil the size check after the loop.
      const auto it = found.find({type, static_cast<ResourceTier>(tier)});
      const size_t count = it == found.end() ? 0 : it->second.size();
      EXPECT_EQ(count, 1u) << game::ResourceTypeName(type) << " tier " << tier + 1;
    }
  }
  // The loop has shown that each expected pair occurs; an equal size then rules out pairs beyond
  // them, such as a tier outside the range.
  EXPECT_EQ(found.size(), kRestaurantOf.size() * game::ResourceTierCount) << "a template of an unknown kind";
}

TEST_F(DishTemplatesTest, PricesRiseSoThatMergingAlwaysPays) {
  std::map<ResourceType, std::map<int, const BaseResource*>> byType;
  // Two files of the same type and tier would leave just the later one here; uniqueness is checked
  // by the test above.
  for (const auto& [path, dish] : LoadAllDishes()) byType[dish->type][static_cast<int>(dish->tier)] = dish;
  ASSERT_EQ(byType.size(), kRestaurantOf.size());

  // What a First dish earns from a client, by restaurant.
  const std::map<StageTier, std::pair<int, int>> basePrice = {{StageTier::FastFoodRestaurant, {8, 12}},
                                                              {StageTier::AsianRestaurant, {25, 35}},
                                                              {StageTier::ItalianRestaurant, {80, 100}}};
  std::map<StageTier, std::map<int, std::pair<int, int>>> rangeOf;  // restaurant → tier → lowest, highest price
  for (const auto& [type, tiers] : byType) {
    SCOPED_TRACE(game::ResourceTypeName(type));
    // Comes before the lookups with at(), which throw for a tier that is not there.
    ASSERT_EQ(tiers.size(), static_cast<size_t>(game::ResourceTierCount));
    const StageTier restaurant = kRestaurantOf.at(type);
    const int first = tiers.at(0)->price;
    // Both ends are allowed: a fast food dish of the first tier may cost exactly 8 or exactly 12.
    EXPECT_GE(first, basePrice.at(restaurant).first);
    EXPECT_LE(first, basePrice.at(restaurant).second);
    for (const auto& [tier, dish] : tiers) {
      SCOPED_TRACE(tier + 1);
      // Three equal dishes merge into one, except at the top.
      EXPECT_EQ(dish->resourcesNededToFullMerge, tier == game::ResourceTierCount - 1 ? 0 : 2);
      // The lowest tier has nothing to compare with. Above it the price must be strictly more than
      // triple: over a dish of 10, a price of 30 fails and 31 passes.
      if (tier > 0) {
        const int below = tiers.at(tier - 1)->price;
        EXPECT_GT(dish->price, 3 * below) << "three dishes of the tier below are worth more";
      }
      // try_emplace sets both ends to the first price seen and leaves an existing range alone; the
      // next two lines widen it. Prices 10, 8 and 12 give 10 to 10, then 8 to 10, then 8 to 12.
      auto& range = rangeOf[restaurant].try_emplace(tier, dish->price, dish->price).first->second;
      range.first = std::min(range.first, dish->price);
      range.second = std::max(range.second, dish->price);
    }
  }
  // A later restaurant pays more for every dish of the same tier.
  for (int tier = 0; tier < game::ResourceTierCount; ++tier) {
    SCOPED_TRACE(tier + 1);
    // Compares the dearest dish of one restaurant with the cheapest of the next, so the ranges may
    // not even touch.
    EXPECT_LT(rangeOf[StageTier::FastFoodRestaurant][tier].second, rangeOf[StageTier::AsianRestaurant][tier].first);
    EXPECT_LT(rangeOf[StageTier::AsianRestaurant][tier].second, rangeOf[StageTier::ItalianRestaurant][tier].first);
  }
}

TEST_F(DishTemplatesTest, TheMainSceneCatalogueAndPoolsHoldEveryTemplate) {
  ASSERT_TRUE(host.Scenes().LoadBuildList(std::string(MERGEROW_CONTENT_DIR) + "/build.json"));
  ASSERT_NE(host.Scenes().LoadScene(0), nullptr) << host.Scenes().LastError();
  auto* catalogue = host.FindObjectOfType<game::ResourceTemplatesHolderController>();
  ASSERT_NE(catalogue, nullptr) << "the main scene has no dish catalogue";
  // With a lookup succeeding below for each pair, this count leaves no room for a duplicate or an
  // extra entry.
  EXPECT_EQ(catalogue->resources.size(), kRestaurantOf.size() * game::ResourceTierCount);
  // Pools are compared by address: a pool must refer to the very template object the catalogue
  // returns, and an equal but separate one does not count.
  std::vector<const game::PoolObject*> pooled;
  for (const auto* generator : host.FindObjectsOfType<game::PoolGenerator>())
    for (const auto& pool : generator->pools) pooled.push_back(pool.templ.Get());
  for (const auto& [type, restaurant] : kRestaurantOf) {
    for (int tier = 0; tier < game::ResourceTierCount; ++tier) {
      SCOPED_TRACE(std::string(game::ResourceTypeName(type)) + " tier " + std::to_string(tier + 1));
      // Type and tier are checked again on the result, so a lookup that returns some other dish
      // fails too.
      const BaseResource* dish = catalogue->GetConcreteResoure(static_cast<ResourceTier>(tier), type);
      ASSERT_NE(dish, nullptr);
      EXPECT_EQ(dish->type, type);
      EXPECT_EQ(static_cast<int>(dish->tier), tier);
      EXPECT_NE(std::find(pooled.begin(), pooled.end(), dish), pooled.end()) << "no pool makes copies of it";
    }
  }
  ExpectNoWarnings();
}

// The smallest and the largest dish, side by side in neighbouring cells: each
// falls onto the floor, stands upright where it fell, and the finger's cast
// through its picture on screen picks it.
TEST_F(DishTemplatesTest, DishesLandUprightInTheirCellsAndTheFingerFindsThem) {
  const engine::Camera* camera = AddGameCamera();
  auto* floor = host.CreateObject("Floor");
  // The box is 0.2 thick and centred at -0.1, which puts its top at y = 0, the height the dishes
  // must come to rest at.
  floor->GetTransform().SetPosition({0, -0.1f, 0});
  floor->AddComponent<engine::BoxCollider>()->SetSize({20, 0.2f, 20});
  // All start one unit above the floor. The second lies one cell along z from the first and the
  // third one cell along x, at 3.4, so the first has a neighbour on both axes.
  const glm::vec3 cells[] = {{4.8f, 1, 0}, {4.8f, 1, kCellSize}, {4.8f - kCellSize, 1, 0}};
  const char* const paths[] = {"prefabs/dishes/burger_1.json", "prefabs/dishes/tiramisu_5.json",
                               "prefabs/dishes/pizza_5.json"};
  std::vector<BaseResource*> dishes;
  for (int i = 0; i < 3; ++i) {
    // The turns are 0, 40 and 80 degrees, so landing and picking are tried at several headings.
    BaseResource* dish = PlaceDish(paths[i], cells[i], 40.0f * i);
    ASSERT_NE(dish, nullptr) << paths[i];
    dishes.push_back(dish);
  }
  // 128 frames are two seconds, time for the drop of one unit and for any push between neighbours
  // to show as drift.
  Frames(128);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(paths[i]);
    const engine::Transform& t = dishes[i]->GetTransform();
    EXPECT_NEAR(t.Position().y, 0, 0.05f) << "rests on the floor";
    EXPECT_NEAR(t.Position().x, cells[i].x, 0.1f);
    EXPECT_NEAR(t.Position().z, cells[i].z, 0.1f);
    // The dot product is the cosine of the tilt, so 0.999 allows about 2.5 degrees.
    EXPECT_GT(glm::dot(t.Up(), glm::vec3(0, 1, 0)), 0.999f) << "tipped over";
    ASSERT_NE(dishes[i]->resourceRenderer.Get(), nullptr);
    const glm::vec3 picture = dishes[i]->resourceRenderer->GetTransform().Position();
    // The picture's position is taken to the screen and back into a ray, the way a finger's touch
    // arrives.
    const glm::vec3 screen = camera->WorldToScreenPoint(picture);
    engine::SceneObject* hit =
        game::SphereCastObject(camera->ScreenPointToRay(glm::vec2(screen)), 0.2f, 1 << kDishLayer);
    // The cast has to return the root of this dish; hitting a neighbour that stands in front fails
    // as well.
    EXPECT_EQ(hit, &dishes[i]->Object());
  }
}

TEST_F(DishTemplatesTest, TheLabelLoadsHiddenAndAboutOneCellWide) {
  engine::SceneObject* root = host.Scenes().LoadPrefab(kLabelPrefab);
  ASSERT_NE(root, nullptr);
  auto* label = root->GetComponent<game::ResourcesWorldUi>();
  ASSERT_NE(label, nullptr);
  const auto* canvas = root->GetComponent<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->IsWorldSpace());
  ASSERT_NE(label->detailedInfo.Get(), nullptr);
  ASSERT_NE(label->bar.Get(), nullptr);
  ASSERT_NE(label->text.Get(), nullptr);
  ASSERT_NE(label->barImage.Get(), nullptr);
  // Both groups start fully transparent, so a new label shows nothing until something raises their
  // alpha.
  EXPECT_EQ(label->detailedInfo->alpha, 0);
  EXPECT_EQ(label->bar->alpha, 0);
  EXPECT_TRUE(IsChildOf(label->text->Object(), label->detailedInfo->Object()));
  EXPECT_TRUE(IsChildOf(label->barImage->Object(), label->bar->Object()));
  EXPECT_EQ(label->barImage->type, engine::ui::ImageType::Filled);
  EXPECT_EQ(label->barImage->fillMethod, engine::ui::FillMethod::Horizontal);
  EXPECT_EQ(root->GetTransform().LocalScale(), glm::vec3(1)) << "the label scales itself to 1 and 1.5";

  const auto corners = label->bar->Object().GetComponent<engine::ui::RectTransform>()->WorldCorners();
  // Corners 0 and 3 are lower left and lower right, so this is the length of the bottom edge. The
  // limits work out at 0.84 and 1.68 units.
  const float barWidth = glm::length(corners[3] - corners[0]);
  EXPECT_GT(barWidth, 0.6f * kCellSize);
  EXPECT_LT(barWidth, 1.2f * kCellSize);
  // Font size times the world scale gives the letter height in world units: size 30 at a scale of
  // 0.01 would be 0.3, inside the limits.
  const float glyphHeight = static_cast<float>(label->text->fontSize) * label->text->GetTransform().LossyScale().y;
  EXPECT_GT(glyphHeight, 0.2f);
  EXPECT_LT(glyphHeight, 0.5f);
  ExpectNoWarnings();
}

// Bound to a lying dish and seen through the game camera, the label reads left
// to right, the right way up, and its bar sits clear above the dish's picture.
TEST_F(DishTemplatesTest, TheLabelReadsFromTheGameCameraAboveTheDish) {
  const engine::Camera* camera = AddGameCamera();
  engine::SceneObject* labelTemplate = host.Scenes().LoadPrefab(kLabelPrefab);
  ASSERT_NE(labelTemplate, nullptr);
  for (const char* path : {"prefabs/dishes/burger_1.json", "prefabs/dishes/ramen_5.json"}) {
    SCOPED_TRACE(path);
    BaseResource* dish = PlaceDish(path, {4.8f, 0, 0});
    ASSERT_NE(dish, nullptr);
    dish->resourceRigidbody->SetKinematic(true);  // keeps it where it is, no floor here
    // Passing the component copies its whole object and returns the same component on the copy, so
    // the template can serve the next dish too.
    auto* label = engine::Instantiate(*labelTemplate->GetComponent<game::ResourcesWorldUi>());
    ASSERT_NE(label, nullptr);
    label->Object().SetActive(true);
    // The label has to know its dish before that dish raises the merge event on the next line, or
    // the event would reach nobody and the bar would stay hidden.
    label->SetBindedResource(*dish, false);
    dish->OnMergeWithResource.Raise();  // its bar shows, as after a merge
    Frames(2);

    auto* textRect = label->text->Object().GetComponent<engine::ui::RectTransform>();
    const auto text = textRect->WorldCorners();  // lower-left, upper-left, upper-right, lower-right
    const glm::vec3 lowerLeft = camera->WorldToScreenPoint(text[0]);
    const glm::vec3 upperLeft = camera->WorldToScreenPoint(text[1]);
    const glm::vec3 lowerRight = camera->WorldToScreenPoint(text[3]);
    // A mirrored label gives a negative width and one seen edge-on a width near zero, so asking
    // for more than 10 pixels catches both; the height check works the same way.
    EXPECT_GT(lowerRight.x - lowerLeft.x, 10) << "mirrored or edge-on";
    EXPECT_GT(upperLeft.y - lowerLeft.y, 5) << "upside down or edge-on";

    const auto bar = label->bar->Object().GetComponent<engine::ui::RectTransform>()->WorldCorners();
    // Takes the lower of the two bottom corners, so a bar tilted on screen is judged by its worst
    // end. Screen y grows upwards here.
    const float barBottom = std::min(camera->WorldToScreenPoint(bar[0]).y, camera->WorldToScreenPoint(bar[3]).y);
    // The dish may carry several sprites; the food is the one that shows the same picture as its
    // orders do.
    engine::SpriteRenderer* food = nullptr;
    for (auto* sprite : dish->Object().GetComponentsInChildren<engine::SpriteRenderer>())
      if (sprite->sprite == dish->spriteForUi) food = sprite;
    ASSERT_NE(food, nullptr) << "no picture of the dish stands on the plate";
    // Half the picture's world height along the camera's up direction leads from its centre to its
    // top edge: a local height of 1 at scale 1.2 gives 0.6.
    const glm::vec3 up =
        camera->GetTransform().Up() * (0.5f * food->LocalSize().y * food->GetTransform().LossyScale().y);
    const float pictureTop = camera->WorldToScreenPoint(food->GetTransform().Position() + up).y;
    EXPECT_GE(barBottom, pictureTop) << "the bar covers the dish";
    // Both copies go, and a frame passes, before the next dish is placed on the same spot, so the
    // two do not overlap or disturb the measurements.
    host.Destroy(&label->Object());
    host.Destroy(&dish->Object());
    Frames(1);
  }
  ExpectNoWarnings();
}

}  // namespace
