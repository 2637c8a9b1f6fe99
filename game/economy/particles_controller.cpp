/*
 * Copies effect templates into the scene. Spawn refuses an empty handle with a logged error naming
 * the field and returns null; InstantiateRandomEmodji draws an index and goes through the same
 * check.
 */
#include "game/economy/particles_controller.h"

#include "engine/platform/check.h"
#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ParticlesController);

engine::SceneObject* ParticlesController::Spawn(const Template& templ, const char* field, Position p, Rotation r) {
  engine::SceneObject* source = templ.Get();
  ENGINE_FAIL_RETURN_IF(!source, "EFFECTS", Name(), std::string("no template in '") + field + "'", nullptr);
  return engine::Instantiate(*source, p, r);
}

void ParticlesController::InstantiateRandomEmodji(Position p, Rotation r) {
  // Tested before the draw, because an empty array has no valid index.
  ENGINE_FAIL_RETURN_IF(emodjiArray.empty(), "EFFECTS", Name(), "no templates in 'emodjiArray'");
  const int i = engine::GameRandom().Range(0, static_cast<int>(emodjiArray.size()));
  Spawn(emodjiArray[static_cast<size_t>(i)], "emodjiArray", p, r);
}

}  // namespace game
