/*
 * Pins the text form of the save document and the rules for reading it back. Writing is compared
 * with exact strings, so key order, number format and enum values are all part of what is tested.
 * Reading starts from a new document and overlays what the text gives, which is how partial texts
 * keep their defaults. The last test joins both directions by writing, parsing and writing again.
 */
#include "engine/platform/log.h"
#include "game/game_fixture.h"

namespace {

// The full text of a new document, without spaces between tokens. Adding, renaming or reordering a
// saved field, or changing a default, changes this string and with it the form of stored saves.
const std::string kDefault =
    R"({"Game":{"Level":{"Value":1},"Coins":{"Value":150}},"Settings":{"SoundEnabled":{"Value":true},"VibrationEnabled":{"Value":true}},)"
    R"("ruleThemAllData":{"currentStage":{"Value":0},"currentQuest":{"Value":0},"currentProgress":{"Value":0},"playerLevel":{"Value":1},)"
    R"("xpToReachNextLevel":null,"playerXp":{"Value":0},"isNewbie":{"Value":true},"crates":{"Value":[true,true,true,true,true]},)"
    R"("playerPositon":{"Value":-15.5},"resources":{"Value":[]},"quests":{"Value":[]},"currentPlatformTier":{"Value":0},)"
    R"("currentWorldTier":{"Value":0}},"PlatformButtonData":{"PlatformList":[]},"SaveRestarauntData":{"saveData":[]}})";

using game::SaveLoadData;
using game::SaveLoadSystem;

TEST(SaveDocument, ANewDocumentIsWrittenExactlyInItsStoredForm) {
  EXPECT_EQ(SaveLoadSystem::WriteDocument(SaveLoadData()), kDefault);
}

TEST(SaveDocument, RecordsWriteInDeclarationOrderWithIntegerEnumsAndWholeFloats) {
  SaveLoadData d;
  auto& dishes = d.ruleThemAllData.resources.Mutable();
  // glm::quat takes w first, while the text stores x, y, z, w: the identity given here as (1, 0,
  // 0, 0) is expected as [0.0,0.0,0.0,1.0]. Enums are written as their numbers, so Third becomes 2
  // and Pizza becomes 6. Reordering an enum would change the meaning of existing saves.
  dishes.emplace_back(glm::vec3(1, 0.5f, -3.25f), glm::quat(1, 0, 0, 0), game::ResourceTier::Third,
                      game::ResourceType::Pizza, game::StageTier::FastFoodRestaurant);
  auto platform = std::make_shared<game::Platform>();
  // The list sits behind a pointer and has to be created before anything is pushed into it.
  platform->ButtonPropertys = std::make_shared<std::vector<std::shared_ptr<game::ButtonProperty>>>();
  platform->ButtonPropertys->push_back(std::make_shared<game::ButtonProperty>(
      game::ButtonProperty{game::ResourceTier::Second, game::ResourceType::Burger, 2}));
  platform->SlotsWithItem.push_back({false, std::make_shared<game::ButtonProperty>(game::ButtonProperty{
                                                game::ResourceTier::Second, game::ResourceType::Burger, 0})});
  // A slot without an item is still written, with null in place of the object, so the positions of
  // the slots are kept.
  platform->SlotsWithItem.push_back({true, nullptr});
  d.PlatformButtonData.PlatformList.push_back(platform);
  const std::string text = SaveLoadSystem::WriteDocument(d);
  EXPECT_NE(
      text.find(
          R"("resources":{"Value":[{"position":[1.0,0.5,-3.25],"rotation":[0.0,0.0,0.0,1.0],"tier":2,"type":6,"stagePosition":0,"resoucesAlredyMergedWith":0}]})"),
      std::string::npos)
      << text;
  EXPECT_NE(
      text.find(
          R"("PlatformButtonData":{"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[{"TierRes":1,"TypeRes":0,"CountBuy":2}],)"
          R"("SlotsWithItem":[{"IsOpen":false,"ItemInSlots":{"TierRes":1,"TypeRes":0,"CountBuy":0}},{"IsOpen":true,"ItemInSlots":null}]}]})"),
      std::string::npos)
      << text;
}

TEST(SaveDocument, ReadingFillsTheDefaultsOfANewDocument) {
  struct Case {
    const char* name;
    std::string text;
    std::function<void(const SaveLoadData&)> check;
  };
  const std::vector<Case> cases = {
      {"a missing part keeps its defaults", R"({"Game":{"Level":{"Value":4},"Coins":{"Value":9}}})",
       [](const SaveLoadData& d) {
         // Both values differ from the defaults of 1 and 150, so they can only come from the text;
         // the two checks after them cover parts the text does not mention.
         EXPECT_EQ(d.Game.Level.Value(), 4);
         EXPECT_EQ(d.Game.Coins.Value(), 9);
         EXPECT_TRUE(d.Settings.SoundEnabled.Value());
         EXPECT_EQ(d.ruleThemAllData.playerLevel.Value(), 1);
       }},
      {"unknown keys are ignored", R"({"Future":{"x":[1,{"y":null}]},"Game":{"Level":{"Value":2,"Extra":true}}})",
       [](const SaveLoadData& d) { EXPECT_EQ(d.Game.Level.Value(), 2); }},
      {"an array is replaced whatever its length", R"({"ruleThemAllData":{"crates":{"Value":[false,true,false]}}})",
       [](const SaveLoadData& d) {
         const auto& c = d.ruleThemAllData.crates.Value();
         // A new document holds five crates, all true. Three entries in the text must leave three,
         // not overwrite the first three of five.
         ASSERT_EQ(c.size(), 3u);
         EXPECT_FALSE(c[0]);
         EXPECT_TRUE(c[1]);
       }},
      {"list entries come back in order",
       R"({"ruleThemAllData":{"resources":{"Value":[{"position":[1.0,0.0,2.0],"tier":1,"type":3,"stagePosition":1},)"
       R"({"position":[4.0,0.0,5.0],"tier":1,"type":3,"stagePosition":1}]}}})",
       [](const SaveLoadData& d) {
         const auto& r = d.ruleThemAllData.resources.Value();
         ASSERT_EQ(r.size(), 2u);
         EXPECT_EQ(r[0].Position(), glm::vec3(1, 0, 2));
         EXPECT_EQ(r[1].Position(), glm::vec3(4, 0, 5));
         // The numbers in the text map back to enumerators: type 3 is SushiRolls and stagePosition
         // 1 is AsianRestaurant.
         EXPECT_EQ(r[1].type, game::ResourceType::SushiRolls);
         EXPECT_EQ(r[1].stagePosition, game::StageTier::AsianRestaurant);
       }},
      {"only level and XP given", R"({"ruleThemAllData":{"playerLevel":{"Value":7},"playerXp":{"Value":33}}})",
       [](const SaveLoadData& d) {
         EXPECT_EQ(d.ruleThemAllData.playerLevel.Value(), 7);
         EXPECT_EQ(d.ruleThemAllData.playerXp.Value(), 33);
         EXPECT_FLOAT_EQ(d.ruleThemAllData.playerPositon.Value(), -15.5f);
         EXPECT_EQ(d.ruleThemAllData.crates.Value().size(), 5u);
         // This field may be null, unlike the wrapped values around it, and null is also its
         // default.
         EXPECT_EQ(d.ruleThemAllData.xpToReachNextLevel, nullptr);
       }},
      {"null for a value that must exist keeps its default", R"({"Game":{"Coins":null},"Settings":null})",
       [](const SaveLoadData& d) {
         // Null is treated like a missing key, for one value (Coins) as well as for a whole group
         // (Settings).
         EXPECT_EQ(d.Game.Coins.Value(), 150);
         EXPECT_TRUE(d.Settings.VibrationEnabled.Value());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document for each case, because parsing keeps whatever the text does not set and
    // values would otherwise carry over.
    SaveLoadData d;
    std::string error;
    ASSERT_TRUE(SaveLoadSystem::ParseDocument(c.text, d, &error)) << error;
    c.check(d);
  }
}

TEST(SaveDocument, AWrittenDocumentReadsBackToTheSameText) {
  SaveLoadData d;
  d.Game.Coins.Mutable() = 12345;
  // 0.1f has no exact binary form, so the text needs enough digits to give the same float again.
  // The small 1e-7f and the rotation below put the same demand on the number format.
  d.ruleThemAllData.playerPositon.Mutable() = 0.1f;
  d.ruleThemAllData.resources.Mutable().emplace_back(glm::vec3(0.3f, 1e-7f, -2),
                                                     glm::quat(0.7071068f, 0, 0.7071068f, 0), game::ResourceTier::Fifth,
                                                     game::ResourceType::Tiramisu, game::StageTier::ItalianRestaurant);
  const std::string text = SaveLoadSystem::WriteDocument(d);
  SaveLoadData back;
  // The error argument may be null when the caller does not want the message.
  ASSERT_TRUE(SaveLoadSystem::ParseDocument(text, back, nullptr));
  // Comparing texts covers every written field at once, without an equality operator for the
  // document.
  EXPECT_EQ(SaveLoadSystem::WriteDocument(back), text);
}

}  // namespace
