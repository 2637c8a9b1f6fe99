#include "game/economy/particles_controller.h"

#include "engine/platform/random.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ParticlesController);

engine::SceneObject* ParticlesController::Spawn(const Template& templ, const char* field, Position p, Rotation r) {
  engine::SceneObject* source = templ.Get();
  if (!source) {
    engine::Log::Error(std::string("EFFECTS: no template in '") + field + "'", Name());
    return nullptr;
  }
  return engine::Instantiate(*source, p, r);
}

void ParticlesController::InstantiateRandomEmodji(Position p, Rotation r) {
  if (emodjiArray.empty()) {
    engine::Log::Error("EFFECTS: no templates in 'emodjiArray'", Name());
    return;
  }
  const int i = engine::GameRandom().Range(0, static_cast<int>(emodjiArray.size()));
  Spawn(emodjiArray[static_cast<size_t>(i)], "emodjiArray", p, r);
}

}  // namespace game
