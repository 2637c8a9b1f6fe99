/*
 * Checks how the main character moves between the stage places that the shared fixture sets 20
 * units apart along z. Build places the character, the quest line's progress sends it on, and the
 * tests sample position, facing and the walking flag over time.
 */
#include "game/progression/main_char_movement.h"

#include "game/progression/quest_line_fixture.h"

namespace {

using game::ResourceType;
using game::StageTier;

class MainCharacter : public QuestLineTest {};

void ExpectNear(glm::vec3 a, glm::vec3 b, const char* what) {
  EXPECT_NEAR(glm::distance(a, b), 0, 1e-3) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

TEST_F(MainCharacter, GlidesToTheFirstStageAtStartAndWalksToTheNextWhenItOpens) {
  const Quests lists[3] = {{Wants(1)}, {Wants(1, ResourceType::Noodles)}, {}};
  Build("", lists);
  Seconds(1.5);
  EXPECT_GT(glm::distance(CharacterAt(), {2, 0, 0}), 0.01f) << "on its way";
  EXPECT_FALSE(animator->GetBool("isWalking")) << "the first stage is reached without walking";
  Seconds(1.6);
  ExpectNear(CharacterAt(), {2, 0, 0}, "at the first stage");

  OpenRestaurant(StageTier::AsianRestaurant);
  Offer();
  Seconds(kFirstStageBuild);
  EXPECT_EQ(line->GetCurrentStage(), StageTier::AsianRestaurant);
  EXPECT_TRUE(animator->GetBool("isWalking"));
  ExpectNear(Facing(), {0, 0, 1}, "faces the way it walks");
  Seconds(1.5);
  // From z 0 to 20 a steady walk is near 10 after 1.5 of its 3 seconds; the tolerance of 1 allows
  // for the frames spent before the sample.
  EXPECT_NEAR(CharacterAt().z, 10, 1) << "about half way at half time: a steady walk, not an eased glide";
  Seconds(1.55);
  ExpectNear(CharacterAt(), {2, 0, 20}, "at the second stage");
  EXPECT_FALSE(animator->GetBool("isWalking"));
  ExpectNear(Facing(), {-1, 0, 0}, "turned the way its place faces");
}

// Only the single frame inside Build has run, so a glide of any length would fail here.
TEST_F(MainCharacter, StandsAtOnceOnTheStageOfALaterWorld) {
  const Quests lists[3] = {{Wants(1)}, {Wants(1)}, {Wants(1)}};
  Build(R"({"ruleThemAllData":{"currentWorldTier":{"Value":2}}})", lists);
  ExpectNear(CharacterAt(), {2, 0, 40}, "placed on the third stage");
  EXPECT_FALSE(animator->GetBool("isWalking"));
}

}  // namespace
