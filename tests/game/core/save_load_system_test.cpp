/*
 * Checks when the save document is written, what the stored text then holds and how unreadable
 * input is treated. Tests change values through SLS::Data and compare the write count and stored
 * text as simulated time moves on. The number given to AddSaveStore is the length of the save
 * window in seconds: a write opens a window, changes inside it wait for its end, and 0 means no
 * window. Batches and immediate saves are then laid over that rule. A store must be added after
 * StartHost, since it reads the text the host was started with.
 */
#include "engine/platform/log.h"
#include "game/game_fixture.h"

namespace {

using game::SLS;

class SaveStore : public GameTest {};

// Loading fills in the defaults, and that must not count as a change, or the first run would
// already show a write.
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
  game.Level.SetValue(2);  // t = 0: written at once
  EXPECT_EQ(Writes(), 1);
  Seconds(0.5);
  game.Coins.SetValue(10);
  Seconds(0.5);
  game.Coins.SetValue(20);
  EXPECT_EQ(Writes(), 1) << "changes inside the window wait for its end";
  // The clock now stands at 1.96875 s, and the next step takes it to 2.03125 s, so the write is
  // pinned to the end of the window at 2 s.
  Seconds(0.96875);  // just before t = 2
  EXPECT_EQ(Writes(), 1);
  Seconds(0.0625);
  EXPECT_EQ(Writes(), 2);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":20})"), std::string::npos);
  Seconds(1);  // t ≈ 3, the next window (opened by the second write) closes at 4
  game.Level.SetValue(3);
  EXPECT_EQ(Writes(), 2);
  Seconds(1.1);
  EXPECT_EQ(Writes(), 3);
  // The third write came at about 4 s, so its window is closed by about 6 s. The clock is now past
  // 7 s and the next change need not wait.
  Seconds(3);
  game.Level.SetValue(4);  // quiet spell over: at once
  EXPECT_EQ(Writes(), 4);
}

TEST_F(SaveStore, WithoutAWindowEveryChangeWritesAtOnce) {
  StartHost();
  AddSaveStore(0);
  for (int i = 0; i < 3; ++i) SLS::Data().Game.Coins.SetValue(100 + i);
  EXPECT_EQ(Writes(), 3);
}

// 150 is the default number of coins, so this assignment changes nothing. With a window of 0 an
// unwanted save would show up at once.
TEST_F(SaveStore, SettingTheSameValueDoesNothing) {
  StartHost();
  AddSaveStore(0);
  int events = 0;
  SLS::Data().Game.Coins.OnValueChanged.Subscribe([&](int) { ++events; });
  SLS::Data().Game.Coins.SetValue(150);
  EXPECT_EQ(events, 0);
  EXPECT_EQ(Writes(), 0);
}

TEST_F(SaveStore, SubscribersSeeTheNewValueStoredAndTheSaveAlreadyAsked) {
  StartHost();
  AddSaveStore(0);
  int seen = 0, writesSeen = 0;
  SLS::Data().Game.Coins.OnValueChanged.Subscribe([&](int v) {
    // Reads the value back through the document rather than trusting the argument, which shows
    // that it is stored before subscribers run. The term v * 0 uses the parameter without altering
    // the result.
    seen = SLS::Data().Game.Coins.Value() + v * 0;
    writesSeen = Writes();
  });
  SLS::Data().Game.Coins.SetValue(77);
  EXPECT_EQ(seen, 77);
  // With no window the save is written immediately, so a count of 1 inside the callback means the
  // save was asked for before the subscribers were told.
  EXPECT_EQ(writesSeen, 1);
}

TEST_F(SaveStore, AnImmediateSaveInsideAWindowTakesThePendingChangesAndRestartsIt) {
  StartHost();
  auto* s = AddSaveStore(2);
  SLS::Data().Game.Level.SetValue(5);
  Seconds(0.5);
  SLS::Data().Game.Coins.SetValue(1);
  EXPECT_TRUE(s->needSave);
  // The first write, at 0 s, opened a window that would hold the coins back until 2 s. The
  // explicit save writes them at 0.5 s and clears needSave, so nothing is left for the later
  // window ends.
  SLS::Save();
  EXPECT_EQ(Writes(), 2);
  EXPECT_FALSE(s->needSave);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
  Seconds(4);
  EXPECT_EQ(Writes(), 2) << "nothing pending when the windows close";
}

// Batches nest: the end of the inner one must not write, even when an immediate save was asked for
// inside it. Both changes then appear in a single write when the outer one goes out of scope.
TEST_F(SaveStore, ABatchMakesTheSavesAskedForInsideItOneWriteAtItsEnd) {
  struct Case {
    const char* name;
    float saveDelay;
    bool immediate;  // an SLS::Save inside the batch
    int writesAtEnd;
  };
  const Case cases[] = {{"quiet spell, window", 2, false, 1},
                        {"no window", 0, false, 1},
                        {"immediate save asked", 2, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartHost();
    AddSaveStore(c.saveDelay);
    {
      const game::SaveBatch outer;
      SLS::Data().Game.Coins.SetValue(120);
      {
        const game::SaveBatch inner;
        SLS::Data().Game.Level.SetValue(2);
        if (c.immediate) SLS::Save();
      }
      EXPECT_EQ(Writes(), 0) << "nothing is written before the outermost batch ends";
    }
    EXPECT_EQ(Writes(), c.writesAtEnd);
    // Level comes first in the text although the coins were set first, so the order follows the
    // document and not the changes.
    EXPECT_NE(Stored().find(R"({"Level":{"Value":2},"Coins":{"Value":120}})"), std::string::npos) << Stored();
    // The next case builds its own host, so this one is torn down while its case is still being
    // traced.
    host.reset();
  }
}

// The end of a batch asks for a save like any single change does. The window opened at 0 s is
// still open, so the write waits until 2 s and the count stays at 1 until then.
TEST_F(SaveStore, ABatchInsideAnOpenWindowLeavesItsChangesToTheWindowsEnd) {
  StartHost();
  AddSaveStore(2);
  SLS::Data().Game.Level.SetValue(2);  // opens the window
  {
    const game::SaveBatch batch;
    SLS::Data().Game.Coins.SetValue(1);
  }
  EXPECT_EQ(Writes(), 1);
  Seconds(2.1);
  EXPECT_EQ(Writes(), 2);
  EXPECT_NE(Stored().find(R"("Coins":{"Value":1})"), std::string::npos);
}

// Loading accepts a key the document does not know. Since a save writes the document and not the
// text that was read, the key is gone afterwards.
TEST_F(SaveStore, AStoredDocumentIsReadBack) {
  StartHost(R"({"Game":{"Level":{"Value":3},"Coins":{"Value":999}},"Unknown":1})");
  AddSaveStore(1);
  EXPECT_EQ(SLS::Data().Game.Coins.Value(), 999);
  SLS::Save();
  EXPECT_EQ(Stored().find("Unknown"), std::string::npos) << "unknown keys are dropped at the next write";
}

// The three texts fail in different ways, yet each must lead to the same result: a fresh document,
// the old text kept under a backup key, and a warning that names that key.
TEST_F(SaveStore, AnUnreadableSaveIsKeptAsideAndNeverWrittenOver) {
  const std::vector<std::string> broken = {
      R"({"Game":{"Level":{"Value":3},"Coins":{"Val)",          // truncated
      R"({"Game":{"Level":{"Value":"three"}}})",               // wrong type
      "not json at all",                                      // malformed
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    engine::LogCapture log;
    StartHost(text);
    auto* s = AddSaveStore(0);
    EXPECT_EQ(SLS::Data().Game.Level.Value(), 1) << "the game starts from a new document";
    ASSERT_FALSE(s->BackupKey().empty());
    EXPECT_EQ(store->GetString(s->BackupKey()), text);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, s->BackupKey()));
    // With no window this change asks for a write at once, which is what could damage the kept
    // copy.
    SLS::Data().Game.Coins.SetValue(1);
    EXPECT_EQ(store->GetString(s->BackupKey()), text) << "the kept copy survives later writes";
    host.reset();
  }
}

TEST_F(SaveStore, WhenTheUnreadableSaveCannotBeKeptNothingIsWritten) {
  StartHost("{broken");
  // Writes must fail before the store is added, because the backup is attempted while loading.
  store->SetFailWrites(true);
  engine::LogCapture log;
  auto* s = AddSaveStore(0);
  EXPECT_FALSE(s->CanWrite());
  // Writing works again from here on, but the store has already decided not to save. Otherwise the
  // coin change would replace the only copy of the unreadable text.
  store->SetFailWrites(false);
  SLS::Data().Game.Coins.SetValue(5);
  EXPECT_EQ(Stored(), "{broken");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "saving is off"));
}

// No save store is added, so the change lands in a document that nothing writes out.
TEST_F(SaveStore, WithoutAStoreTheDocumentStillWorksAndTheLookupSaysWhy) {
  StartHost();
  engine::LogCapture log;
  SLS::Data().Game.Coins.SetValue(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "SaveLoadSystem MonoSingleton is null"));
  EXPECT_EQ(Writes(), 0);
}

}  // namespace
