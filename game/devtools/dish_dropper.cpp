/*
 * On a key press, creates a random dish of the current stage and places it on that stage's grid.
 * DropRandomDish checks for room before taking a dish, and any step that fails ends the attempt
 * with null. The dish gets its cell first and its drop position afterwards.
 */
#include "game/devtools/dish_dropper.h"

#include "engine/core/host.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "game/devtools/developer_tools.h"
#include "game/player/player_position.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(DishDropper);

namespace {
// Each restaurant sells three dish types, numbered on from the stage's first.
constexpr int kTypesPerStage = 3;
}  // namespace

void DishDropper::OnUpdate() {
  if (DeveloperTools::Enabled() && engine::Host::Current().GetInput().GetKeyDown(key)) DropRandomDish();
}

BaseResource* DishDropper::DropRandomDish() {
  PlayerPosition* position = PlayerPosition::Instance();
  ResourceController* controller = ResourceController::Instance();
  if (!position || !controller) return nullptr;
  // Despite its name, a false result is handled here as a full stage.
  if (!controller->IsMaxOfResourcesOnConcreteStage()) {
    engine::Log::Info("DEV: no room for another dish on this stage", Object().Name());
    return nullptr;
  }
  const StageTier stage = position->GetLocalTier();
  // Stage value 1 gives types 3 to 5. This depends on ResourceType listing its types in stage
  // order, three for each stage.
  const int type = static_cast<int>(stage) * kTypesPerStage + engine::GameRandom().Range(0, kTypesPerStage);
  BaseResource* templ = FindDishTemplate(0, static_cast<ResourceType>(type));
  if (!templ) return nullptr;
  StageGrid* grid = position->GetStageGrid();
  if (!grid) return nullptr;
  // This position is provisional, as the dish has no cell yet.
  BaseResource* dish = TakeDish(*templ, grid->GetGridOrigin() + glm::vec3(0, dropHeight, 0), glm::quat(1, 0, 0, 0));
  if (!dish) return nullptr;
  dish->TierRestaraunt(stage);
  if (!dish->MoveToFreeCellOnGrid(*grid)) {
    // The dish has already been taken, so without this it would stay behind with no cell.
    dish->RemoveFromScene();
    return nullptr;
  }
  // It drops from above its own cell.
  const glm::vec3 landing = grid->GetGrid().CellPositionForResource(dish->Cell());
  dish->GetTransform().SetPosition(landing + glm::vec3(0, dropHeight, 0));
  engine::Log::Info(std::string("DEV: dropped a ") + ResourceTypeName(dish->GetResourceType()), Object().Name());
  return dish;
}

}  // namespace game
