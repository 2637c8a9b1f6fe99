// A merge grid filled to the brim with dishes of one kind, while more jump out
// of a crate, must be served from the pools made at start: they never run out.
#include <string>

#include "engine/platform/log.h"
#include "game/scenario/scenario_fixture.h"

namespace {

using game::ResourceTier;
using game::ResourceType;

class FullBoardPools : public ScenarioTest {};

TEST_F(FullBoardPools, AGridFullOfOneDishOfAnyTierTakesNoCopyBeyondThePool) {
  engine::LogCapture log;
  Boot();
  auto* dishes = game::ResourceTemplatesHolderController::Instance();
  const int full = Controller()->maxResourcesOnScene + 1;
  for (ResourceTier tier : {ResourceTier::First, ResourceTier::Third, ResourceTier::Fifth}) {
    SCOPED_TRACE(static_cast<int>(tier));
    game::BaseResource* templ = dishes->GetConcreteResoure(tier, ResourceType::Cola);
    ASSERT_NE(templ, nullptr);
    // The grid full, and a crate's worth still in the air.
    for (int i = 0; i < full + 3; ++i) {
      const glm::vec3 at{4.6f + (i % 3 - 1) * 1.3f, 0.2f, -2.0f + (i / 3 % 5) * 1.3f};
      game::BaseResource* dish =
          game::PoolManager::Instance()->ReuseObject(*templ, at + glm::vec3(0, 2, 0), glm::quat(1, 0, 0, 0));
      ASSERT_NE(dish, nullptr);
      dish->MoveToPositionOnGrid(at);
    }
    Seconds(2);
    for (const auto& d : std::vector<engine::Handle<game::BaseResource>>(Stage()))
      if (d) d->RemoveFromScene();
    Seconds(0.5);
  }
  for (const auto& line : log.lines()) EXPECT_EQ(line.message.find("POOL:"), std::string::npos) << line.message;
}

}  // namespace
