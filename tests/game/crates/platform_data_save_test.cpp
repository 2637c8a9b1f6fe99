/*
 * Checks the purchase table, which keeps one record per restaurant with its button records and the
 * state of its slots, and the text it becomes in the save document. Button records are shared
 * pointers, so a stored entry follows its button without another save, while slots are written by
 * a SaveSlotsForPlatform call. Either save call creates the restaurant's record if there is none.
 * The tests fill the table through these calls or by parsing a document, then look at lookups or
 * at TableText.
 */
#include "game/crates/platform_data_save.h"

#include <memory>
#include <string>

#include "game/crates/crate.h"
#include "game/crates/crate_platform_slot.h"
#include "game/save/save_load_system.h"
#include "host_fixture.h"

namespace {

using game::ButtonProperty;
using game::PlatformDataSave;
using game::ResourceTier;
using game::ResourceType;
using game::StageTier;

std::shared_ptr<ButtonProperty> Record(ResourceTier tier, ResourceType type, int count) {
  return std::make_shared<ButtonProperty>(ButtonProperty{tier, type, count});
}

// The table's value as the save document writes it.
std::string TableText(const PlatformDataSave& table) {
  // Goes through the real document writer and cuts out one value. The cut relies on
  // SaveRestarauntData being written directly after PlatformButtonData; if the field order
  // changes, this end marker must change too.
  game::SaveLoadData document;
  document.PlatformButtonData = table;
  const std::string text = game::SaveLoadSystem::WriteDocument(document);
  const std::string key = R"("PlatformButtonData":)";
  const size_t from = text.find(key) + key.size();
  return text.substr(from, text.find(R"(,"SaveRestarauntData")") - from);
}

class PurchaseTable : public HostTest {
 protected:
  // Slots are listed in the order of these calls, which is also their order in the written
  // SlotsWithItem.
  game::CratePlatformSlot* Slot() {
    auto* slot = host.CreateObject("Slot")->AddComponent<game::CratePlatformSlot>();
    slots.emplace_back(slot);
    return slot;
  }
  game::Crate* PlaceCrate(game::CratePlatformSlot& slot, ResourceTier tier, ResourceType type) {
    auto* crate = host.CreateObject("Crate")->AddComponent<game::Crate>();
    crate->tier = tier;
    crate->type = type;
    slot.SetCrateOnSlot(*crate);
    return crate;
  }

  PlatformDataSave table;
  PlatformDataSave::SlotList slots;
};

TEST_F(PurchaseTable, ANewTableIsAnEmptyList) { EXPECT_EQ(TableText(PlatformDataSave()), R"({"PlatformList":[]})"); }

TEST_F(PurchaseTable, APurchaseIsWrittenInTheDocumentsExactForm) {
  PlaceCrate(*Slot(), ResourceTier::Second, ResourceType::Burger);
  Slot();
  table.SavePlatformButton(StageTier::FastFoodRestaurant, Record(ResourceTier::Second, ResourceType::Burger, 2));
  table.SaveSlotsForPlatform(StageTier::FastFoodRestaurant, slots);
  // Enumerations are written as numbers from 0, so Second appears as TierRes 1. The count of 2
  // belongs to the button; a crate in a slot is written with CountBuy 0, and the empty second slot
  // is open with a null item.
  EXPECT_EQ(TableText(table),
            R"({"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[{"TierRes":1,"TypeRes":0,"CountBuy":2}],)"
            R"("SlotsWithItem":[{"IsOpen":false,"ItemInSlots":{"TierRes":1,"TypeRes":0,"CountBuy":0}},)"
            R"({"IsOpen":true,"ItemInSlots":null}]}]})");
}

TEST_F(PurchaseTable, ButtonEntriesAreTheButtonsOwnRecordsOnePerDishTypeInOrderOfFirstPurchase) {
  auto fries = Record(ResourceTier::First, ResourceType::FrenchFries, 1);
  table.SavePlatformButton(StageTier::AsianRestaurant, fries);
  table.SavePlatformButton(StageTier::AsianRestaurant, Record(ResourceTier::Third, ResourceType::Cola, 1));
  // The dish type already has an entry, so this record is dropped although its tier and count
  // differ; the first record stays.
  table.SavePlatformButton(StageTier::AsianRestaurant, Record(ResourceTier::Fourth, ResourceType::FrenchFries, 8));
  fries->CountBuy = 4;  // a later purchase changes the shared record only
  ASSERT_EQ(table.PlatformList.size(), 1u);
  const auto& entries = *table.GetPlatformData(StageTier::AsianRestaurant)->ButtonPropertys;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], fries);
  EXPECT_EQ(entries[1]->TypeRes, ResourceType::Cola);
  // The key carries a count of 0 while the record holds 4, so the count plays no part in the
  // match.
  EXPECT_EQ(table.GetDataForButton(StageTier::AsianRestaurant,
                                   ButtonProperty{ResourceTier::First, ResourceType::FrenchFries, 0}),
            fries);
  EXPECT_NE(TableText(table).find(R"({"TierRes":0,"TypeRes":1,"CountBuy":4})"), std::string::npos);
}

TEST_F(PurchaseTable, LookupsReportNothingForUnknownPlatformsAndDishTypes) {
  const ButtonProperty burger{ResourceTier::First, ResourceType::Burger, 0};
  EXPECT_EQ(table.GetPlatformData(StageTier::FastFoodRestaurant), nullptr);
  EXPECT_EQ(table.GetDataForButton(StageTier::FastFoodRestaurant, burger), nullptr);
  table.SavePlatformButton(StageTier::FastFoodRestaurant, Record(ResourceTier::First, ResourceType::Cola, 1));
  // The restaurant now has a record but no burger entry, a different way to find nothing than the
  // missing record above.
  EXPECT_EQ(table.GetDataForButton(StageTier::FastFoodRestaurant, burger), nullptr);
  EXPECT_EQ(table.GetDataForButton(StageTier::ItalianRestaurant, burger), nullptr);
}

TEST_F(PurchaseTable, ASlotWrittenAsItsCrateLeavesIsOpenButStillNamesTheCrate) {
  game::CratePlatformSlot* slot = Slot();
  game::Crate* crate = PlaceCrate(*slot, ResourceTier::Third, ResourceType::Pizza);
  // The callback runs inside RemoveFromPlatform, when the slot already counts as empty but the
  // crate object still exists. That is why the first text has IsOpen true together with a crate,
  // and the save after the next frame has null.
  slot->isDestroy.push_back([&] { table.SaveSlotsForPlatform(StageTier::ItalianRestaurant, slots); });
  crate->RemoveFromPlatform();
  EXPECT_EQ(TableText(table),
            R"({"PlatformList":[{"RestarauntType":2,"ButtonPropertys":[],)"
            R"("SlotsWithItem":[{"IsOpen":true,"ItemInSlots":{"TierRes":2,"TypeRes":6,"CountBuy":0}}]}]})");
  Frames(1);  // the crate object is gone now
  table.SaveSlotsForPlatform(StageTier::ItalianRestaurant, slots);
  EXPECT_NE(TableText(table).find(R"("SlotsWithItem":[{"IsOpen":true,"ItemInSlots":null}])"), std::string::npos);
}

TEST_F(PurchaseTable, RecordsReadBackWithoutButtonListsTakeButtonsAndSkipNullEntries) {
  game::SaveLoadData document;
  std::string error;
  ASSERT_TRUE(game::SaveLoadSystem::ParseDocument(
      R"({"PlatformButtonData":{"PlatformList":[null,{"RestarauntType":1,"SlotsWithItem":[]}]}})", document, &error))
      << error;
  PlatformDataSave& read = document.PlatformButtonData;
  ASSERT_NE(read.GetPlatformData(StageTier::AsianRestaurant), nullptr);
  // A missing ButtonPropertys key leaves the list pointer null, unlike a record made by a save
  // call, which starts with an empty list. The following save has to create the list before it can
  // add to it.
  EXPECT_EQ(read.GetPlatformData(StageTier::AsianRestaurant)->ButtonPropertys, nullptr);
  read.SavePlatformButton(StageTier::AsianRestaurant, Record(ResourceTier::First, ResourceType::Ramen, 1));
  EXPECT_EQ(
      read.GetDataForButton(StageTier::AsianRestaurant, ButtonProperty{ResourceTier::First, ResourceType::Ramen, 0})
          ->CountBuy,
      1);
  read.SavePlatformButton(StageTier::FastFoodRestaurant, Record(ResourceTier::First, ResourceType::Burger, 1));
  // The three entries are the null one, the Asian record from the document and the new fast food
  // record. Lookups have to step over the null entry, which comes first here.
  EXPECT_EQ(read.PlatformList.size(), 3u) << "a new record is appended after the null one";
}

}  // namespace
