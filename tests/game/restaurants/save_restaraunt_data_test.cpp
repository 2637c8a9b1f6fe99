/*
 * Checks the table of restaurant records in the save document, both as live objects and as the
 * JSON text they become. The fixture tests change the table of the running document and compare
 * its text, the records it hands out and the number of writes that reached the store. A record has
 * to exist before seats or the automation flag can be attached to it, so those tests create one
 * first. The parameterised test needs no host and parses small documents straight into a fresh
 * SaveLoadData.
 */
#include "game/restaurants/save_restaraunt_data.h"

#include <memory>
#include <string>

#include "game/game_fixture.h"
#include "game/restaurants/positions_for_npc.h"
#include "game/save/save_load_system.h"

namespace {

using game::PositionsForNPC;
using game::SaveRestarauntData;
using game::StageTier;

// The table's value as the save document writes it (its last key).
std::string TableText(const SaveRestarauntData& table) {
  game::SaveLoadData document;
  document.SaveRestarauntData = table;
  const std::string text = game::SaveLoadSystem::WriteDocument(document);
  const std::string key = R"("SaveRestarauntData":)";
  const size_t from = text.find(key) + key.size();
  // The last character belongs to the document's closing brace, not to the table, hence the extra
  // 1. For a new table the tail {"saveData":[]}} is cut to {"saveData":[]}. A key written after
  // the table would end up in this result.
  return text.substr(from, text.size() - from - 1);
}

engine::Array<PositionsForNPC> Seats(std::initializer_list<game::PositionState> states) {
  engine::Array<PositionsForNPC> seats;
  for (const game::PositionState& s : states) {
    // Declared inside the loop so that every seat brings its own state object; the values are
    // written through its pointer.
    PositionsForNPC seat;
    *seat.states = s;
    seats.push_back(seat);
  }
  return seats;
}

class RestaurantTable : public GameTest {
 protected:
  void SetUp() override {
    StartHost();
    // Time does not advance in these tests, so with a one second save window a second write can
    // come only from a save that does not wait for the window.
    AddSaveStore(1);
  }
  SaveRestarauntData& Table() { return game::SLS::Data().SaveRestarauntData; }
};

TEST_F(RestaurantTable, TheThreeWrittenFormsOfANewGameAndItsFirstSeats) {
  EXPECT_EQ(TableText(Table()), R"({"saveData":[]})");
  // On an empty table this call is not a mere question: for the first tier it creates an open
  // record, whose States stay null until seats are added.
  EXPECT_TRUE(Table().CheckSave(StageTier::FastFoodRestaurant));
  EXPECT_EQ(TableText(Table()), R"({"saveData":[{"Tier":0,"IsOpen":true,"isAutoBuy":false,"States":null}]})");
  const auto seats = Seats({{true, true}, {true, true}, {false, false}});
  Table().AddSaveState(StageTier::FastFoodRestaurant, seats);
  EXPECT_EQ(TableText(Table()),
            R"({"saveData":[{"Tier":0,"IsOpen":true,"isAutoBuy":false,"States":[{"isBuy":true,"isOpenPos":true},)"
            R"({"isBuy":true,"isOpenPos":true},{"isBuy":false,"isOpenPos":false}]}]})");
  // Both steps wrote the document at once, and what is stored is that text.
  EXPECT_EQ(Writes(), 2);
  EXPECT_NE(Stored().find(TableText(Table())), std::string::npos);
}

TEST_F(RestaurantTable, OpenStateRecordsAndLookupsByTier) {
  EXPECT_FALSE(Table().CheckSave(StageTier::AsianRestaurant));
  EXPECT_TRUE(Table().saveData.empty()) << "asking about a closed restaurant adds nothing";
  Table().AddSave(StageTier::AsianRestaurant, true);
  Table().AddSave(StageTier::AsianRestaurant, false);
  // The second call passed false, yet the tier stays open below: the first record wins.
  ASSERT_EQ(Table().saveData.size(), 1u) << "a second AddSave for a tier changes nothing";
  EXPECT_TRUE(Table().CheckSave(StageTier::AsianRestaurant));
  // Compares addresses: the lookup returns the record itself, so changes made through it reach the
  // table.
  EXPECT_EQ(Table().GetSave(StageTier::AsianRestaurant), Table().saveData[0].get());
  EXPECT_EQ(Table().GetSaveState(StageTier::ItalianRestaurant), nullptr);
  EXPECT_EQ(Writes(), 1);

  // A tier without a record is left without one.
  Table().UpdateSave(StageTier::ItalianRestaurant, true);
  Table().AddSaveState(StageTier::ItalianRestaurant, Seats({{true, true}}));
  EXPECT_EQ(Table().saveData.size(), 1u);
  EXPECT_EQ(Writes(), 1);

  // The automation flag is not written by itself; the next save carries it.
  Table().UpdateSave(StageTier::AsianRestaurant, true);
  EXPECT_EQ(Writes(), 1);
  // The live table and the stored text differ here until a save is asked for.
  EXPECT_EQ(Stored().find(R"("isAutoBuy":true)"), std::string::npos);
  game::SLS::Save();
  EXPECT_NE(Stored().find(R"({"Tier":1,"IsOpen":true,"isAutoBuy":true,"States":null})"), std::string::npos);
}

TEST_F(RestaurantTable, TheRecordHoldsTheSeatsOwnStateObjects) {
  Table().CheckSave(StageTier::FastFoodRestaurant);
  auto seats = Seats({{true, true}, {false, true}});
  Table().AddSaveState(StageTier::FastFoodRestaurant, seats);
  const auto& stored = *Table().GetSaveState(StageTier::FastFoodRestaurant)->States;
  ASSERT_EQ(stored.size(), 2u);
  // Pointer equality, not equal contents: seat and record share one state object. With copies, the
  // purchase below would be missing from the text.
  EXPECT_EQ(stored[0], seats[0].states);
  EXPECT_EQ(stored[1], seats[1].states);
  seats[1].states->isBuy = true;  // a later purchase is in the record already
  EXPECT_NE(TableText(Table()).find(R"([{"isBuy":true,"isOpenPos":true},{"isBuy":true,"isOpenPos":true}])"),
            std::string::npos);
}

struct ReadCase {
  const char* name;
  const char* table;  // the value of "SaveRestarauntData", or null for a document without it
  size_t records;
  bool firstSeatOpenPos;  // of the first record's first state, when it has one
};

class ReadingTable : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTable, OlderAndPartialTablesReadCleanly) {
  const ReadCase& c = GetParam();
  std::string text = R"({"Game":{"Coins":{"Value":7}})";
  // The comma is added together with the key, so the case without a table still gives valid JSON.
  if (c.table) text += std::string(R"(,"SaveRestarauntData":)") + c.table;
  text += "}";
  game::SaveLoadData document;
  std::string error;
  ASSERT_TRUE(game::SaveLoadSystem::ParseDocument(text, document, &error)) << error;
  // 7 differs from the 150 coins of a new document, which proves that the parts around the table
  // were really read.
  EXPECT_EQ(document.Game.Coins.Value(), 7);
  const auto& records = document.SaveRestarauntData.saveData;
  ASSERT_EQ(records.size(), c.records);
  // Cases without records skip this check, so their flag has no effect. In MissingSeatField the
  // text leaves out isOpenPos, and the expected true is the default of a state.
  if (!records.empty() && records[0]->States && !records[0]->States->empty())
    EXPECT_EQ((*records[0]->States)[0]->isOpenPos, c.firstSeatOpenPos);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, ReadingTable,
    ::testing::Values(ReadCase{"NoTable", nullptr, 0, true}, ReadCase{"EmptyObject", "{}", 0, true},
                      ReadCase{"EmptyList", R"({"saveData":[]})", 0, true},
                      ReadCase{"MissingSeatField",
                               R"({"saveData":[{"Tier":1,"IsOpen":true,"States":[{"isBuy":true}]}]})", 1, true},
                      ReadCase{"UnknownKeys",
                               R"({"saveData":[{"Tier":2,"IsOpen":true,"colour":"red",)"
                               R"("States":[{"isBuy":false,"isOpenPos":false,"x":1}]}],"extra":3})",
                               1, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
