/*
 * Plays the listed particle effects together when the key is pressed, laid out as a grid around
 * the point on the floor at the centre of the view. SpawnAll needs both the particles controller
 * and a main camera, and returns 0 without them.
 */
#include "game/devtools/effects_showcase.h"

#include <functional>
#include <vector>

#include "engine/core/host.h"
#include "engine/render/camera.h"
#include "engine/scene/component_types.h"
#include "game/devtools/developer_tools.h"
#include "game/economy/particles_controller.h"

namespace game {

ENGINE_REGISTER_COMPONENT(EffectsShowcase);

void EffectsShowcase::OnUpdate() {
  if (DeveloperTools::Enabled() && engine::Host::Current().GetInput().GetKeyDown(engine::Key::E)) SpawnAll();
}

int EffectsShowcase::SpawnAll() {
  ParticlesController* fx = ParticlesController::Instance();
  engine::Camera* camera = engine::Camera::Main();
  if (!fx || !camera) return 0;
  using P = const glm::vec3&;
  using R = const glm::quat&;
  using C = ParticlesController;
  // Member pointers and lambdas share one signature, with the controller as first argument, so a
  // single loop can call them all.
  const std::vector<std::function<void(C&, P, R)>> all = {
      &C::InstantiateMergePuffVfx,
      &C::InstantiateHandOverResourceVfx,
      &C::InstantiateSpawnCrateVfx,
      &C::InstantiateBuildingProcessVfx,
      &C::InstantiateResourceSpawnVfx,
      &C::InstantiateRandomEmodji,
      &C::InstantiateStarsExplostion,
      &C::InstantiateGardenGrouthVfx,
      &C::InstantiateGoldCoinsExplosion,
      &C::InstantiateLevelUpVfx,
      [](C& c, P p, R r) { c.InstantiateXpOrbVfx(p, r); },
      [](C& c, P p, R r) { c.InstantiateStageUnlockedVfx(p, r); },
      [](C& c, P p, R r) { c.InstantiateCoinVfx(p, r); },
      [](C& c, P p, R r) { c.InstantiateBaseBuildVfx(p, r); },
      [](C& c, P p, R r) { c.InstantiateSparksVfx(p, r); },
      [](C& c, P p, R r) { c.InstantiateCoinGlowVfx(p, r); },
      &C::InstantiateAngyEmodji,
  };
  // A grid of effects on the floor in front of the camera, pointing up.
  const engine::Ray ray = camera->ScreenPointToRay(camera->ScreenSize() * 0.5f);
  // Finds where the ray meets the floor at y = 0: from height 10 with direction.y -0.5, t is 20. A
  // level or rising ray would divide by about zero or hit behind the camera, so it uses a fixed
  // 20.
  const float t = ray.direction.y < -0.01f ? -ray.origin.y / ray.direction.y : 20.0f;
  const glm::vec3 centre = ray.GetPoint(t);
  const glm::vec3 right = camera->GetTransform().Right();
  glm::vec3 away = camera->GetTransform().Forward();
  away.y = 0;
  // A camera looking straight down leaves no horizontal part to normalize, so +z stands in.
  away = glm::length(away) > 0 ? glm::normalize(away) : glm::vec3(0, 0, 1);
  // Turns the effects' +z axis to point along +y.
  const glm::quat up = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  int i = 0;
  for (const auto& spawn : all) {
    // Four columns centred on zero; i / 4 is integer division. Effect 5 gets col -0.5 and row -1,
    // so it lands 1.75 left and 3 nearer.
    const float col = static_cast<float>(i % 4) - 1.5f, row = static_cast<float>(i / 4) - 2.0f;
    spawn(*fx, centre + right * (col * 3.5f) + away * (row * 3.0f) + glm::vec3(0, 0.5f, 0), up);
    ++i;
  }
  return i;
}

}  // namespace game
