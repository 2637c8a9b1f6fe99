/*
 * Follows XP orbs from appearance to removal: a hop of 1.5 s to a nearby spot, then half a second
 * in which the orb shrinks while flying to the object tagged TargetForXp, or on the spot if there
 * is none. Orbs act by themselves as frames run, so the tests place the objects, step the clock
 * and read the transforms. An orb destroys itself at the end, so tests that run that far watch it
 * through a handle.
 */
#include "game/progression/xp_orb.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "host_fixture.h"

namespace {

using game::XpOrb;

class XpOrbFlight : public HostTest {
 protected:
  XpOrb* MakeOrb(glm::vec3 at) {
    engine::SceneObject* o = host.CreateObject("orb");
    o->GetTransform().SetPosition(at);
    XpOrb* orb = o->AddComponent<XpOrb>();
    orb->xpText = o->AddComponent<engine::ui::Text>();
    return orb;
  }
  engine::SceneObject* MakeTarget(glm::vec3 at) {
    engine::SceneObject* target = host.CreateObject("xp bar");
    // The tag is the only link between orb and target; no test hands the target over.
    target->SetTag("TargetForXp");
    target->GetTransform().SetPosition(at);
    return target;
  }

  // Where and how big the orb was on the last frame it was alive, and when
  // it went (seconds after its first frame).
  struct Ending {
    glm::vec3 position{0};
    glm::vec3 scale{0};
    double goneAfter = 0;
  };
  // Samples before each frame, so when the handle goes empty the result holds the last state seen
  // alive. The limit of 256 frames, 4 s, ends the loop for an orb that never goes. Time counts
  // from this call, so callers that have already run the hop add its 1.5 s.
  Ending FollowToTheEnd(XpOrb* orb) {
    const double start = Now();
    engine::Handle<engine::SceneObject> o(&orb->Object());
    Ending end;
    for (int frame = 0; frame < 64 * 4 && o; ++frame) {
      end.position = o->GetTransform().Position();
      end.scale = o->GetTransform().LocalScale();
      Frames(1);
    }
    end.goneAfter = Now() - start;
    return end;
  }
};

TEST_F(XpOrbFlight, TheLabelReadsTheAmountInXp) {
  XpOrb* orb = MakeOrb({0, 0, 0});
  orb->SetXpText("3");
  EXPECT_EQ(orb->xpText->text, "3 xp");

  orb->xpText.Reset();
  engine::LogCapture log;
  orb->SetXpText("4");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "xpText")) << "an orb without a label says so";
}

TEST_F(XpOrbFlight, HopsBesideWhereItAppearedThenShrinksIntoTheXpBarAndGoes) {
  MakeTarget({10, 3, -4});
  XpOrb* orb = MakeOrb({5, 0, 5});
  engine::Transform& t = orb->GetTransform();

  float highest = 0;
  for (int frame = 0; frame < 96; ++frame) {  // 1.5 s
    Frames(1);
    // The peak falls somewhere between frames, hence the tracking of each frame and the tolerance
    // on the height below.
    highest = std::max(highest, t.Position().y);
  }
  EXPECT_NEAR(highest, XpOrb::kJumpHeight, 0.05);
  const glm::vec3 landed = t.Position();
  EXPECT_FLOAT_EQ(landed.y, 0);
  // On x and z the orb lands either where it appeared or one unit lower: 5 gives 5 or 4.
  EXPECT_TRUE(landed.x == 4 || landed.x == 5) << landed.x;
  EXPECT_TRUE(landed.z == 4 || landed.z == 5) << landed.z;
  EXPECT_EQ(t.LocalScale(), glm::vec3(1));

  // Seen last one frame before arrival, when the eased flight has all but ended.
  const Ending end = FollowToTheEnd(orb);
  EXPECT_NEAR(glm::length(end.position - glm::vec3(10, 3, -4)), 0, 0.02);
  EXPECT_NEAR(end.scale.x, XpOrb::kArrivalScale, 0.002);
  EXPECT_NEAR(end.scale.z, XpOrb::kArrivalScale, 0.002);
  EXPECT_NEAR(1.5 + end.goneAfter, 2.0, 2.0 / 64) << "hop 1.5 s, flight 0.5 s";
}

TEST_F(XpOrbFlight, DropsOnOneOfTheFourSpotsBehindAndLeftOfWhereItAppeared) {
  std::vector<XpOrb*> orbs;
  // The spot is chosen at random. If the four are equally likely, 60 orbs miss one of them about
  // once in eight million runs (4 × 0.75^60).
  for (int i = 0; i < 60; ++i) orbs.push_back(MakeOrb({0, 0, 0}));
  Seconds(1.5);
  std::set<std::pair<float, float>> spots;
  for (XpOrb* orb : orbs) spots.insert({orb->GetTransform().Position().x, orb->GetTransform().Position().z});
  // Comparing whole sets checks both ways: each spot is used and no orb lands elsewhere.
  const std::set<std::pair<float, float>> expected = {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};
  EXPECT_EQ(spots, expected);
}

TEST_F(XpOrbFlight, WithoutAnXpBarItFadesWhereItLandedQuietly) {
  engine::LogCapture log;
  // Away from the origin, so a flight to a default position of zero would show.
  XpOrb* orb = MakeOrb({2, 1, 2});
  Seconds(1.5);
  const glm::vec3 landed = orb->GetTransform().Position();
  const Ending end = FollowToTheEnd(orb);
  EXPECT_NEAR(glm::length(end.position - landed), 0, 1e-4) << "no flight to the world origin";
  EXPECT_LT(end.scale.x, 0.1f);
  EXPECT_NEAR(1.5 + end.goneAfter, 2.0, 2.0 / 64);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);
}

// The orb of the default content: its label is a world-space sign over the
// ball, the copy's own (the template keeps its text), and it removes itself.
TEST_F(XpOrbFlight, TheContentOrbShowsItsAmountOnASignAboveItAndRemovesItself) {
  host.Scenes().SetContentRoot(MERGEROW_CONTENT_DIR);
  engine::SceneObject* templ = host.Scenes().LoadPrefab("prefabs/effects/xp_orb.json");
  ASSERT_NE(templ, nullptr);
  // Spawned lying down: the sign still goes above the ball.
  const glm::quat lying = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
  engine::SceneObject* copy = engine::Instantiate(*templ, {0, 1, 0}, lying);
  ASSERT_NE(copy, nullptr);
  XpOrb* orb = copy->GetComponent<XpOrb>();
  ASSERT_NE(orb, nullptr);
  orb->SetXpText("12");
  ASSERT_NE(orb->xpText.Get(), nullptr);
  EXPECT_EQ(orb->xpText->text, "12 xp");
  EXPECT_NE(templ->GetComponent<XpOrb>()->xpText->text, "12 xp");
  engine::ui::Canvas* sign = engine::ui::Canvas::RootOf(orb->xpText->Object());
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->IsWorldSpace());

  Frames(1);
  const glm::vec3 above = sign->GetTransform().Position() - copy->GetTransform().Position();
  EXPECT_NEAR(above.x, 0, 1e-4);
  EXPECT_GT(above.y, 0.5f);
  EXPECT_NEAR(above.z, 0, 1e-4);

  engine::Handle<engine::SceneObject> alive(copy);
  // With the frame above this makes about 1.92 s, just short of the 2 s life; the next 0.2 s goes
  // past it.
  Seconds(1.9);
  EXPECT_TRUE(alive);
  Seconds(0.2);
  EXPECT_FALSE(alive);
}

}  // namespace
