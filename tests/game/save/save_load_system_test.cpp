/*
 * Exercises the save store from loading to writing: when changes reach the settings store, what
 * happens to saves that cannot be read, and which older copies are kept. A test prepares the
 * stored text with StartHost, then AddSaveStore loads it, so faults in the store must be set up
 * between the two calls. Values are changed through SLS::Data(), and results are judged by the
 * write count, the stored text, the log and the notice for the player. The argument of
 * AddSaveStore is the save window in seconds; 0 makes each change write at once.
 */
#include "engine/platform/log.h"
#include "game/game_fixture.h"
#include "game/save/restore_points.h"
#include "game/save/save_document_limits.h"

namespace {

using game::SLS;

class SaveStore : public GameTest {};

TEST_F(SaveStore, FirstRunHoldsTheDefaultsAndWritesNothingWhileLoading) {
  StartHost();
  auto* s = AddSaveStore(2);
  ASSERT_NE(s->Data, nullptr);
  EXPECT_EQ(SLS::Data().Game.Level.Value(), 1);
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 150);
  EXPECT_TRUE(SLS::Data().Settings.SoundEnabled.Value());
  EXPECT_EQ(Writes(), 0);
}

TEST_F(SaveStore, TheSaveWindowGroupsChanges) {
  StartHost();
  AddSaveStore(2);
  auto& game = SLS::Data().Game;
  // Nothing was written before, so no window is open and the change goes out directly. This write
  // opens the window that ends at t = 2.
  game.Level.SetValue(2);  // t = 0: written at once
  EXPECT_EQ(Writes(), 1);
  Seconds(0.5);
  game.Coins.SetValue(10);
  Seconds(0.5);
  game.Coins.SetValue(20);
  EXPECT_EQ(Writes(), 1) << "changes inside the window wait for its end";
  // 0.5 + 0.5 + 0.96875 gives t = 1.96875, and the next step of 0.0625 gives 2.03125, so the end
  // of the window is bracketed closely. These fractions are exact in binary and add no rounding
  // error.
  Seconds(0.96875);  // just before t = 2
  EXPECT_EQ(Writes(), 1);
  Seconds(0.0625);
  EXPECT_EQ(Writes(), 2);
  // The value 10 was replaced while waiting: a window's write takes the document as it is at that
  // moment.
  EXPECT_NE(Stored().find(R"("Coins":{"Value":20})"), std::string::npos);
  Seconds(1);  // t ≈ 3, the next window (opened by the second write) closes at 4
  game.Level.SetValue(3);
  EXPECT_EQ(Writes(), 2);
  Seconds(1.1);
  EXPECT_EQ(Writes(), 3);
  // The third write, at about 4, opened a window up to about 6. Time is now about 7.1 and nothing
  // was pending, so the next change does not wait.
  Seconds(3);
  game.Level.SetValue(4);  // quiet spell over: at once
  EXPECT_EQ(Writes(), 4);
}

TEST_F(SaveStore, WithoutAWindowEveryChangeWritesAtOnce) {
  StartHost();
  AddSaveStore(0);
  // The first value, 100, differs from the default 150 and each later one from its predecessor. A
  // repeated value would not count as a change.
  for (int i = 0; i < 3; ++i) SLS::Data().Game.Coins.SetValue(100 + i);
  EXPECT_EQ(Writes(), 3);
}

TEST_F(SaveStore, SettingTheSameValueDoesNothing) {
  StartHost();
  AddSaveStore(0);
  int events = 0;
  SLS::Data().Game.Coins.OnValueChanged.Subscribe([&](int) { ++events; });
  // 150 is what a new document already holds, so neither the event nor a save may follow.
  SLS::Data().Game.Coins.SetValue(150);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(SaveStore, SubscribersSeeTheNewValueStoredAndTheSaveAlreadyAsked) {
  StartHost();
  AddSaveStore(0);
  int seen = 0, writesSeen = 0;
  SLS::Data().Game.Coins.OnValueChanged.Subscribe([&](int v) {
    // Reads the value back from the document instead of trusting the argument; v * 0 adds nothing.
    seen = SLS::Data().Game.Coins.Value() + v * 0;
    // Already 1 inside the callback, because the save is asked for before subscribers are called
    // and, without a window, is carried out at once.
    writesSeen = Writes();
  });
  SLS::Data().Game.Coins.SetValue(77);
  EXPECT_EQ(seen, 77);
  EXPECT_EQ(writesSeen, 1);
}

TEST_F(SaveStore, AnImmediateSaveInsideAWindowTakesThePendingChangesAndRestartsIt) {
  StartHost();
  auto* s = AddSaveStore(2);
  SLS::Data().Game.Level.SetValue(5);
  Seconds(0.5);
  SLS::Data().Game.Coins.SetValue(1);
  EXPECT_TRUE(s->needSave);
  SLS::Save();
  EXPECT_EQ(Writes(), 2);
  EXPECT_FALSE(s->needSave);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
  // Long enough to pass both the first window's end at 2 and that of the window restarted at 0.5,
  // which closes at 2.5.
  Seconds(4);
  EXPECT_EQ(Writes(), 2) << "nothing pending when the windows close";
}

TEST_F(SaveStore, ABatchMakesTheSavesAskedForInsideItOneWriteAtItsEnd) {
  struct Case {
    const char* name;
    float saveDelay;
    bool immediate;  // an SLS::Save inside the batch
    int writesAtEnd;
  };
  const Case cases[] = {
      {"quiet spell, window", 2, false, 1}, {"no window", 0, false, 1}, {"immediate save asked", 2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartHost();
    AddSaveStore(c.saveDelay);
    {
      // The batch lasts as long as this variable, so it needs a name: an unnamed temporary would
      // end in the same statement and group nothing.
      const game::SaveBatch outer;
      SLS::Data().Game.Coins.SetValue(120);
      {
        const game::SaveBatch inner;
        SLS::Data().Game.Level.SetValue(2);
        if (c.immediate) SLS::Save();
      }
      // The inner batch has ended by now, even with an immediate save asked for inside it, but the
      // outer one still holds everything back.
      EXPECT_EQ(Writes(), 0) << "nothing is written before the outermost batch ends";
    }
    EXPECT_EQ(Writes(), c.writesAtEnd);
    EXPECT_NE(Stored().find(R"({"Level":{"Value":2},"Coins":{"Value":120}})"), std::string::npos) << Stored();
    // Drops the host so that the next case starts with its own store and a write count of its own.
    host.reset();
  }
}

TEST_F(SaveStore, ABatchInsideAnOpenWindowLeavesItsChangesToTheWindowsEnd) {
  StartHost();
  AddSaveStore(2);
  SLS::Data().Game.Level.SetValue(2);  // opens the window
  {
    const game::SaveBatch batch;
    SLS::Data().Game.Coins.SetValue(1);
  }
  // The count is still the one from the Level change: when a batch ends inside an open window, its
  // save becomes a pending one instead of a write.
  EXPECT_EQ(Writes(), 1);
  Seconds(2.1);
  EXPECT_EQ(Writes(), 2);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
}

TEST_F(SaveStore, AStoredDocumentIsReadBack) {
  StartHost(R"({"Game":{"Level":{"Value":3},"Coins":{"Value":999}},"Unknown":1})");
  AddSaveStore(1);
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 999);
  // Loading alone does not rewrite the text, so a save is forced before looking for the dropped
  // key.
  SLS::Save();
  EXPECT_EQ(Stored().find("Unknown"), std::string::npos) << "unknown keys are dropped at the next write";
}

TEST_F(SaveStore, AnUnreadableSaveIsKeptAsideAndNeverWrittenOver) {
  const std::vector<std::string> broken = {
      R"({"Game":{"Level":{"Value":3},"Coins":{"Val)",  // truncated
      R"({"Game":{"Level":{"Value":"three"}}})",        // wrong type
      "not json at all",                                // malformed
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    StartHost(text);
    // With no window the coin change below is saved at once, which is the moment the kept copy
    // could be lost.
    auto* s = AddSaveStore(0);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "the game starts from a new document";
    ASSERT_FALSE(s->BackupKey().empty());
    EXPECT_EQ(store->GetString(s->BackupKey()), text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, s->BackupKey()));
    SLS::Data().Game.Coins.SetValue(1);
    EXPECT_EQ(store->GetString(s->BackupKey()), text) << "the kept copy survives later writes";
    host.reset();
  }
}

TEST_F(SaveStore, WhenTheUnreadableSaveCannotBeKeptNothingIsWritten) {
  StartHost("{broken");
  // Has to come before AddSaveStore, because the attempt to copy the unreadable text aside is made
  // while loading.
  store->SetFailWrites(true);
  engine::LogCapture log;
  auto* s = AddSaveStore(0);
  EXPECT_FALSE(s->CanWrite());
  // The store accepts writes again, yet saving stays off: the unreadable text is still the only
  // copy, and a write would destroy it.
  store->SetFailWrites(false);
  SLS::Data().Game.Coins.SetValue(5);
  EXPECT_EQ(Stored(), "{broken");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "saving is off"));
}

TEST_F(SaveStore, WithoutAStoreTheDocumentStillWorksAndTheLookupSaysWhy) {
  StartHost();
  engine::LogCapture log;
  // No AddSaveStore here: the document can still be changed, but the lookup logs an error and the
  // change is not written.
  SLS::Data().Game.Coins.SetValue(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveLoadSystem MonoSingleton is null"));
  EXPECT_EQ(Writes(), 0);
}

// "There is a save I cannot read" is not "there is no save".
TEST_F(SaveStore, ASaveThatIsThereButCannotBeUsedIsKeptAndTheScreenSaysSo) {
  StartHost(R"({"Game":{"Level":{"Value":7}}})");
  // The stored text itself is valid; the problem reported for its key is enough to make it
  // unusable.
  store->SetProblem("Data", "cannot read \"Data.str\": Permission denied");
  engine::LogCapture log;
  auto* s = AddSaveStore(0);
  EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "play goes on from a new game";
  EXPECT_NE(s->Notice(), "");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SAVE: the save cannot be used: cannot read"));
  EXPECT_TRUE(s->BackupKey().empty()) << "nothing was read, so there is nothing to copy aside";
  SLS::Data().Game.Coins.SetValue(5);
  // The store was not told to fail writes, so the text is unchanged because the save system itself
  // holds back.
  EXPECT_EQ(Stored(), R"({"Game":{"Level":{"Value":7}}})");
}

TEST_F(SaveStore, TheScreenIsToldWhileWritesFailAndNoLongerOnceOneSucceeds) {
  StartHost();
  auto* s = AddSaveStore(0);
  store->SetFailWrites(true);
  SLS::Data().Game.Coins.SetValue(5);
  EXPECT_NE(s->Notice(), "");
  store->SetFailWrites(false);
  // A different value is needed: setting 5 again would be no change and would not try another
  // write.
  SLS::Data().Game.Coins.SetValue(6);
  EXPECT_EQ(s->Notice(), "");
}

TEST_F(SaveStore, ValuesAtTheTopOfTheirRangeAreBroughtIntoItWithOneLine) {
  // The largest 32-bit signed integer: adding even 1 to it would overflow, so such values must be
  // lowered before the game calculates with them.
  const std::string top = "2147483647";
  engine::LogCapture log;
  StartHost(R"({"Game":{"Level":{"Value":)" + top +
            R"(},"Coins":{"Value":-5}},"ruleThemAllData":{)"
            R"("playerLevel":{"Value":)" +
            top + R"(},"playerXp":{"Value":)" + top +
            R"(},)"
            R"("resources":{"Value":[{"position":[0,0,0],"rotation":[0,0,0,1],"tier":)" +
            top + R"(,"type":0,"stagePosition":0,"resoucesAlredyMergedWith":)" + top +
            R"(}]},)"
            R"("currentPlatformTier":{"Value":)" +
            top +
            R"(}},)"
            R"("PlatformButtonData":{"PlatformList":[{"RestarauntType":0,"ButtonPropertys":[)"
            R"({"TierRes":)" +
            top + R"(,"TypeRes":0,"CountBuy":)" + top + R"(}],"SlotsWithItem":[]}]}})");
  AddSaveStore(0);
  const game::RuleThemAllData& world = SLS::Data().ruleThemAllData;
  EXPECT_LT(SLS::Data().Game.Level.Value(), 2147483647);
  // The range has a lower end too: -5 coins are raised to 0.
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 0);
  EXPECT_EQ(world.playerLevel.Value(), game::kMaxPlayerLevel);
  EXPECT_EQ(world.playerXp.Value(), game::kMaxPlayerXp);
  EXPECT_EQ(world.currentPlatformTier.Value(), game::ResourceTier::Fifth);
  ASSERT_EQ(world.resources.Value().size(), 1u);
  EXPECT_EQ(world.resources.Value()[0].tier, game::ResourceTier::Fifth);
  EXPECT_EQ(world.resources.Value()[0].resoucesAlredyMergedWith, game::kMaxMergedUnits);
  const game::ButtonProperty& button = *(*SLS::Data().PlatformButtonData.PlatformList[0]->ButtonPropertys)[0];
  EXPECT_EQ(button.TierRes, game::ResourceTier::Fifth);
  EXPECT_EQ(button.CountBuy, game::kMaxCountBuy);
  // Several values were corrected, but they share a single warning that names the old and new
  // numbers.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "playerLevel 2147483647 -> 10000"));
}

TEST_F(SaveStore, APartADamagedKeyNameDropsIsToldAndKeptInARestorePoint) {
  // Still valid JSON, with one wrong letter in "resources". Parsing therefore succeeds and the
  // dishes are ignored as an unknown key, so without a copy the next write would lose them.
  const std::string damaged =
      R"({"ruleThemAllData":{"playerLevel":{"Value":3},"resourXes":{"Value":[{"position":[0,0,0],)"
      R"("rotation":[0,0,0,1],"tier":1,"type":0,"stagePosition":0}]}}})";
  engine::LogCapture log;
  StartHost(damaged);
  AddSaveStore(0);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, R"("resources")"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, R"(missing and "resourXes" is not a key of the save)"));
  const auto points = game::RestorePoints::List(*store);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_EQ(store->GetString(points[0].key), damaged) << "the text as it was, unknown key and all";
  SLS::Data().Game.Coins.SetValue(1);
  EXPECT_EQ(store->GetString(points[0].key), damaged) << "writing the save leaves the restore point";
}

// A new host on a copy of the old one's strings, as the next start of the game.
void Restart(std::unique_ptr<engine::Host>& host, engine::MemorySettingsStore*& store) {
  auto next = std::make_unique<engine::MemorySettingsStore>();
  // The strings must be copied before host.reset(), since the host owns the old store and destroys
  // it.
  for (const std::string& key : store->Keys()) next->SetString(key, store->GetString(key));
  host.reset();
  // Taken before the move below; moving the unique_ptr passes on ownership but leaves the object
  // at the same address.
  store = next.get();
  host = std::make_unique<engine::Host>(std::move(next));
}

TEST_F(SaveStore, RestorePointsAreOnePerStartAndOneEveryTenMinutesOfPlayTheLastFiveKept) {
  StartHost(R"({"Game":{"Coins":{"Value":1}}})");
  AddSaveStore(0);
  // With the first start this makes seven starts, holding 1 to 7 coins. Each leaves a restore
  // point and the last five stay: 7, 6, 5, 4 and 3, newest first.
  for (int coins = 2; coins <= 7; ++coins) {
    SLS::Data().Game.Coins.SetValue(coins);
    Restart(host, store);
    AddSaveStore(0);
  }
  auto points = game::RestorePoints::List(*store);
  ASSERT_EQ(points.size(), 5u);
  EXPECT_NE(store->GetString(points[0].key).find(R"("Coins":{"Value":7})"), std::string::npos) << "newest first";
  EXPECT_NE(store->GetString(points[4].key).find(R"("Coins":{"Value":3})"), std::string::npos);
  Restart(host, store);
  AddSaveStore(0);
  EXPECT_EQ(game::RestorePoints::List(*store)[0].key, points[0].key) << "an unchanged save is not kept twice";

  SLS::Data().Game.Coins.SetValue(8);
  // The save with 8 coins was written, but a write alone makes no new restore point so soon after
  // the last.
  EXPECT_EQ(game::RestorePoints::List(*store)[0].key, points[0].key) << "not yet ten minutes of play";
  // 600 seconds are the ten minutes; the coin change after them brings the next restore point,
  // holding 9 coins.
  Seconds(600);
  SLS::Data().Game.Coins.SetValue(9);
  points = game::RestorePoints::List(*store);
  EXPECT_NE(store->GetString(points[0].key).find(R"("Coins":{"Value":9})"), std::string::npos);
}

}  // namespace
