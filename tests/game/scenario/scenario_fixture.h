#pragma once
// The default content played through the finger: the game boots from the
// main scene into the first level, and tests press, hold and drag at the
// screen points of world objects.
#include <cmath>
#include <string>

#include "engine/core/host.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"
#include "game/core/pool_manager.h"
#include "game/game_fixture.h"
#include "game/player/player_position.h"
#include "game/resources/box_drop.h"
#include "game/resources/resource_controller.h"
#include "game/resources/resource_templates_holder_controller.h"
#include "game/resources/stage_grid.h"

class ScenarioTest : public GameTest {
 protected:
  void Boot(const std::string& stored = "") {
    host.reset();
    StartHost(stored);
    host->GetInput().SetScreenSize({540, 960});
    engine::Ui();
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

  glm::vec2 ScreenPointOf(glm::vec3 world) const {
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // The middle of a cell of the first stage's grid, at a dish's landing height;
  // columns run along x (towards the street), rows along z.
  glm::vec3 Cell(int column, int row) const {
    game::StageGrid* grid = game::PlayerPosition::Instance()->woodMergeGrid.Get();
    const auto& cells = grid->GetGrid().GetCellsArrayList();
    const glm::vec3 centre = cells.at(static_cast<size_t>(column * grid->length + row)).GetCenter();
    return {centre.x, 0.2f, centre.z};
  }
  // Where the finger drops a dish into the first stage's sell box.
  glm::vec2 SellBoxPoint() const {
    for (const game::BoxDrop* box : host->FindObjectsOfType<game::BoxDrop>()) {
      const glm::vec3 at = box->GetTransform().Position();
      if (std::abs(at.z) < 10) return ScreenPointOf(at + glm::vec3(0, 0.5f, 0));
    }
    ADD_FAILURE() << "no sell box on the first stage";
    return {};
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
    for (int i = 1; i <= frames; ++i) Pointer(engine::InputEvent::Kind::PointerMove, from + (to - from) * (i / float(frames)));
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
