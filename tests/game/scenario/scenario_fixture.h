#pragma once
// The default content played through the finger: the game boots from the
// main scene into the first level, and tests press, hold and drag at the
// screen points of world objects.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/host.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/pool_manager.h"
#include "game/crates/base_crate.h"
#include "game/crates/crate_button.h"
#include "game/crates/crate_platform.h"
#include "game/crates/crate_platform_slot.h"
#include "game/game_fixture.h"
#include "game/player/player_position.h"
#include "game/resources/box_drop.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/stage_grid.h"
#include "game/restaurants/player_restaraunt_data.h"
#include "game/restaurants/restaraunt_data.h"

class ScenarioTest : public GameTest {
 protected:
  void Boot(const std::string& stored = "", uint64_t seed = 0) {
    host.reset();
    StartHost(stored, seed);
    host->GetInput().SetScreenSize({540, 960});
    engine::EnsureUi();
    UseContent();
    ASSERT_NE(host->Scenes().LoadScene(0), nullptr);
    for (int i = 0; i < 64 * 10 && !Controller(); ++i) Frames(1);
    ASSERT_NE(Controller(), nullptr) << "the first level never loaded";
    Seconds(1);  // the view settles and the saved dishes come back (0.2 s after the level starts)
  }
  game::ResourceController* Controller() const { return game::ResourceController::Registration(); }
  const game::ResourceController::List& Stage() const { return Controller()->resourcesOnFirstStage; }

  // A dish jumping onto the grid as a crate releases it.
  game::BaseResource* Drop(game::ResourceType type, glm::vec3 at) {
    game::BaseResource* templ =
        game::ResourceTemplatesHolderController::Instance()->GetConcreteResoure(game::ResourceTier::First, type);
    game::BaseResource* dish =
        game::PoolManager::Instance()->ReuseObject(*templ, at + glm::vec3(-1, 2, 0), glm::quat(1, 0, 0, 0));
    dish->MoveToPositionOnGrid(at);
    return dish;
  }

  game::CratePlatform& Platform() const {
    return *game::PlayerRestarauntData::Instance()
                ->RestarauntFor(game::StageTier::FastFoodRestaurant)
                ->RestarauntPlatform();
  }
  std::vector<game::BaseCrate*> Crates() const {
    std::vector<game::BaseCrate*> crates;
    for (const auto& slot : Platform().slots) {
      if (game::BaseCrate* c = slot ? slot->GetCrateOnSlot() : nullptr) crates.push_back(c);
    }
    return crates;
  }
  glm::vec2 ButtonPoint(int index) const {
    const game::CrateButton* button = Platform().buttons[index].Button.Get();
    return ScreenPointOf(button->GetTransform().Position() + glm::vec3(0, 0.3f, 0));
  }
  glm::vec2 CratePoint(const game::BaseCrate& crate) const {
    return ScreenPointOf(crate.GetTransform().Position() + glm::vec3(0, 0.4f, 0));
  }
  game::StageGrid& FirstGrid() const { return *game::PlayerPosition::Instance()->woodMergeGrid; }
  // The middle of the drop area of the sell box beside the first stage's grid.
  glm::vec3 SellBoxCentre() const {
    const glm::vec3 grid = FirstGrid().GetGridOrigin();
    glm::vec3 best{0};
    float bestDistance = std::numeric_limits<float>::max();
    for (game::BoxDrop* box : host->FindObjectsOfType<game::BoxDrop>()) {
      const auto* trigger = box->Object().GetComponent<engine::BoxCollider>();
      const glm::vec3 centre = trigger ? trigger->WorldCenter() : box->GetTransform().Position();
      const float distance = glm::length(centre - grid);
      if (distance < bestDistance) {
        bestDistance = distance;
        best = centre;
      }
    }
    return best;
  }
  glm::vec2 SellBoxPoint() const { return ScreenPointOf(SellBoxCentre()); }
  // The dish position of a cell of the first grid; rows count from the near edge.
  glm::vec3 CellPoint(int column, int row) const {
    const game::GridClass& grid = FirstGrid().GetGrid();
    return grid.CellPositionForResource(column * grid.length + row);
  }

  glm::vec2 ScreenPointOf(glm::vec3 world) const {
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void Pointer(engine::InputEvent::Kind kind, glm::vec2 p) {
    engine::InputEvent e;
    e.kind = kind;
    e.position = p;
    host->GetInput().Queue(e);
    Frames(1);
  }
  void Down(glm::vec2 p) { Pointer(engine::InputEvent::Kind::PointerDown, p); }
  void Up(glm::vec2 p) { Pointer(engine::InputEvent::Kind::PointerUp, p); }
  // The finger stays down for `seconds`, reporting where it is every frame.
  void Keep(glm::vec2 p, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 64); ++i) Pointer(engine::InputEvent::Kind::PointerMove, p);
  }
  void Drag(glm::vec2 from, glm::vec2 to, int frames = 20) {
    for (int i = 1; i <= frames; ++i)
      Pointer(engine::InputEvent::Kind::PointerMove, from + (to - from) * (i / float(frames)));
  }
  // Presses at `pick`, drags over the sell box and waits there with the finger
  // still down; the caller lets go. Answers where the finger is.
  glm::vec2 CarryOverSellBox(glm::vec2 pick) {
    const glm::vec2 box = SellBoxPoint();
    Down(pick);
    Keep(pick, 0.1);
    Drag(pick, box);
    Keep(box, 0.4);
    return box;
  }
  // A short tap: down, two frames, up.
  void Tap(glm::vec2 p) {
    Down(p);
    Keep(p, 2.0 / 64);
    Up(p);
  }
  int Coins() const { return game::SLS::Data().Game.Coins.Value(); }
  static bool Is(const game::BaseResource* d, game::ResourceTier tier, game::ResourceType type) {
    return d && d->GetResourceTier() == tier && d->GetResourceType() == type;
  }
};
