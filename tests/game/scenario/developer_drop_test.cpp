#include "engine/render/particle_system.h"
#include "game/devtools/developer_tools.h"
#include "game/scenario/scenario_fixture.h"

namespace {

class DeveloperDrop : public ScenarioTest {
 protected:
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
