/*
 * Drives the developer keys through the input queue and checks that they act only while the
 * developer tools are on. The tests press a key with the tools off, turn them on and press again,
 * so the first half shows that nothing happens by default. The switch is static and outlives a
 * test's host, which is why it is put back to off after each one.
 */
#include <algorithm>
#include <set>

#include "engine/render/particle_system.h"
#include "game/devtools/developer_tools.h"
#include "game/scenario/scenario_fixture.h"

namespace {

class DeveloperDrop : public ScenarioTest {
 protected:
  // Down and up go in on separate frames, so a press costs two frames and the next one counts as
  // new.
  void Press(engine::Key key) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::KeyDown;
    e.key = key;
    host->GetInput().Queue(e);
    Frames(1);
    e.kind = engine::InputEvent::Kind::KeyUp;
    host->GetInput().Queue(e);
    Frames(1);
  }
  void TearDown() override { game::DeveloperTools::SetEnabled(false); }
};

TEST_F(DeveloperDrop, TheDishKeyWorksOnlyWithTheDeveloperToolsOn) {
  Boot();
  Press(engine::Key::D);
  Seconds(1);
  EXPECT_TRUE(Stage().empty());
  game::DeveloperTools::SetEnabled(true);
  Press(engine::Key::D);
  Seconds(1);
  ASSERT_EQ(Stage().size(), 1u);
  const game::BaseResource* dish = Stage()[0].Get();
  EXPECT_EQ(dish->GetResourceTier(), game::ResourceTier::First);
  EXPECT_LE(static_cast<int>(dish->GetResourceType()), static_cast<int>(game::ResourceType::Cola));
}

// The key held down for seconds, a dish a frame: the stage takes dishes while
// it has room and free cells, counting the ones still in the air.
TEST_F(DeveloperDrop, FastDropsNeverFillTheStageBeyondItsRoomOrItsCells) {
  Boot();
  game::DeveloperTools::SetEnabled(true);
  // The stage takes one dish more than maxResourcesOnScene says; whichever is smaller, this or the
  // cell count, sets the limit. A maximum of 14 on 12 cells would stop at 12.
  const int room = Controller()->maxResourcesOnScene + 1;
  const int cells = FirstGrid().GetGrid().CellCount();
  size_t most = 0;
  for (int i = 0; i < 128; ++i) {
    Press(engine::Key::D);
    size_t inScene = 0;
    for (game::BaseResource* dish : host->FindObjectsOfType<game::BaseResource>()) inScene += dish->IsInScene() ? 1 : 0;
    // Measured after every press, so a brief excess shows even if the stage settles later.
    most = std::max(most, inScene);
  }
  Seconds(1);
  EXPECT_EQ(most, static_cast<size_t>(std::min(room, cells)));
  EXPECT_EQ(Stage().size(), most);
  std::set<int> taken;
  for (const auto& h : Stage()) EXPECT_TRUE(taken.insert(h->Cell()).second) << "two dishes on cell " << h->Cell();
}

TEST_F(DeveloperDrop, TheEffectsKeyWorksOnlyWithTheDeveloperToolsOn) {
  Boot();
  const size_t before = host->FindObjectsOfType<engine::ParticleSystem>().size();
  Press(engine::Key::E);
  EXPECT_EQ(host->FindObjectsOfType<engine::ParticleSystem>().size(), before);
  game::DeveloperTools::SetEnabled(true);
  Press(engine::Key::E);
  EXPECT_GT(host->FindObjectsOfType<engine::ParticleSystem>().size(), before);
}

}  // namespace
