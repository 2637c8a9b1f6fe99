// The program against a damaged or unusual data folder: the player's save is
// never replaced by a new game, and what is wrong is said.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/program_fixture.h"

namespace {

namespace fs = std::filesystem;

// The 999 coins mark this save: a new game starts with 150, so finding 999 after a run shows that
// the save was the one played.
const std::string kSave = R"({"Game":{"Level":{"Value":1},"Coins":{"Value":999}}})";

class SaveFaults : public ProgramTest {
 protected:
  fs::path DataDir() const { return dir / "data"; }
  fs::path SaveFile() const { return DataDir() / "Data.str"; }
  // Makes the data folder when needed, as the fixture creates only its parent, and replaces
  // whatever the save file held.
  void WriteSave(const std::string& text) {
    fs::create_directories(DataDir());
    std::ofstream(SaveFile(), std::ios::binary) << text;
  }
  // The prefix is put directly before the program's path, so one that is not empty must end in a
  // space.
  ProgramRun Play(const std::string& prefix = "") { return RunMergerow("--headless --seconds 2 " + Data(), prefix); }
};

// Permissions do not bind the super-user: as root the program runs as "nobody".
TEST_F(SaveFaults, ASaveThatCannotBeReadIsKeptToldAndNeverWrittenOver) {
  WriteSave(kSave);
  ::chmod(SaveFile().c_str(), 0);
  std::string asPlayer;
  if (::geteuid() == 0) {
    // The other user must be able to enter and write both folders. Otherwise the run could fail on
    // a folder, and the test would not reach the unreadable file.
    fs::permissions(dir, fs::perms::all);
    fs::permissions(DataDir(), fs::perms::all);
    asPlayer = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
  }
  const ProgramRun run = Play(asPlayer);
  // A save that cannot be read does not stop the game from playing, but the check command below
  // must fail on it.
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("SAVE: the save cannot be used: cannot read"), std::string::npos) << run.out;
  const ProgramRun check = RunMergerow("save check " + Data(), asPlayer);
  EXPECT_NE(check.code, 0) << check.out;
  EXPECT_NE(check.out.find("cannot read"), std::string::npos) << check.out;
  ::chmod(SaveFile().c_str(), 0644);
  // The file is made readable again first, because ReadWholeFile gives an empty string for a file
  // it cannot open.
  EXPECT_EQ(ReadWholeFile(SaveFile()), kSave);
}

TEST_F(SaveFaults, AFolderWhereTheSaveBelongsIsToldAndCheckFails) {
  // Makes a folder named Data.str, so the path exists but cannot be read as a file.
  fs::create_directories(SaveFile());
  const ProgramRun run = Play();
  EXPECT_EQ(run.code, 0) << run.out;
  EXPECT_NE(run.out.find("SAVE: the save cannot be used"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("is a folder"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::is_directory(SaveFile()));
  const ProgramRun check = RunMergerow("save check " + Data());
  EXPECT_NE(check.code, 0) << check.out;
  EXPECT_NE(check.out.find("is a folder"), std::string::npos) << check.out;
}

TEST_F(SaveFaults, AStrayNewerFileOfAnotherKindLeavesTheSaveAsItWas) {
  WriteSave(kSave);
  // Dating the save an hour back makes the stray file newer for certain, however coarse the file
  // system's times are.
  fs::last_write_time(SaveFile(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  std::ofstream(DataDir() / "Data.int") << "5";
  const ProgramRun run = Play();
  ASSERT_EQ(run.code, 0) << run.out;
  EXPECT_NE(ReadWholeFile(SaveFile()).find(R"("Coins":{"Value":999})"), std::string::npos) << ReadWholeFile(SaveFile());
}

TEST_F(SaveFaults, ALinkedSaveIsPlayedAndWrittenThroughTheLink) {
  fs::create_directories(DataDir());
  std::ofstream(dir / "kept-elsewhere.str") << kSave;
  fs::create_symlink(dir / "kept-elsewhere.str", SaveFile());
  const ProgramRun run = Play();
  ASSERT_EQ(run.code, 0) << run.out;
  // Renaming a new file over this path would replace the link with a plain file, so the write has
  // to follow the link.
  EXPECT_TRUE(fs::is_symlink(SaveFile()));
  const std::string written = ReadWholeFile(dir / "kept-elsewhere.str");
  EXPECT_NE(written.find(R"("Coins":{"Value":999})"), std::string::npos) << written;
  // This key is not in kSave, so it proves that the run wrote the file; the coins alone would also
  // be found in an untouched one.
  EXPECT_NE(written.find("ruleThemAllData"), std::string::npos) << "the game wrote its save there";
}

TEST_F(SaveFaults, AFileSizeLimitIsAnErrorLineAndTheOldSaveStaysWhole) {
  const std::string save =
      R"({"Game":{"Level":{"Value":1},"Coins":{"Value":999}},"Settings":{"SoundEnabled":{"Value":false}}})";
  WriteSave(save);
  // The limit is set in an inner shell, so it binds the program and not the test. By default a
  // write past the limit kills the process with SIGXFSZ, so exit code 0 means that the signal was
  // dealt with and the write failed with an error instead.
  const ProgramRun limited = RunCommand("sh -c 'ulimit -f 1; exec " + std::string(MERGEROW_BINARY) +
                                        " --headless --seconds 2 " + Data() + "'");
  EXPECT_EQ(limited.code, 0) << "not killed by the limit\n" << limited.out;
  EXPECT_NE(limited.out.find("File too large"), std::string::npos) << limited.out;
  EXPECT_EQ(ReadWholeFile(SaveFile()), save);
}

TEST_F(SaveFaults, ADroppedPartIsWarnedOfAndAnEarlierSaveCanBeRestored) {
  WriteSave(R"({"Game":{"Level":{"Value":1},"Coins":{"Value":321}}})");
  ASSERT_EQ(Play().code, 0);  // this start keeps the save as a restore point
  // Read after the run, so the damage goes into the document the game itself wrote.
  std::string damaged = ReadWholeFile(SaveFile());
  const size_t coins = damaged.find("\"Coins\"");
  ASSERT_NE(coins, std::string::npos);
  // The offset skips the opening quote: "Coins" becomes "Xoins", the length stays the same and the
  // text is still valid JSON.
  damaged[coins + 1] = 'X';  // one damaged byte in a key name
  WriteSave(damaged);

  const ProgramRun check = RunMergerow("save check " + Data());
  EXPECT_NE(check.out.find(R"("Coins" is missing and "Xoins" is not a key of the save)"), std::string::npos)
      << check.out;
  const ProgramRun list = RunMergerow("save list " + Data());
  EXPECT_EQ(list.code, 0) << list.out;
  EXPECT_NE(list.out.find("  1  "), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("321 coins"), std::string::npos) << list.out;

  // Number 1 is the entry that the list showed with 321 coins.
  const ProgramRun restore = RunMergerow("save restore 1 " + Data());
  EXPECT_EQ(restore.code, 0) << restore.out;
  EXPECT_NE(ReadWholeFile(SaveFile()).find(R"("Coins":{"Value":321})"), std::string::npos);
  const ProgramRun after = RunMergerow("save list " + Data());
  EXPECT_NE(after.out.find("(part of it cannot be read)"), std::string::npos) << "the damaged one is kept too\n"
                                                                              << after.out;
  // One number that is not in the list and one argument that is no number: both must be refused.
  EXPECT_NE(RunMergerow("save restore 9 " + Data()).code, 0);
  EXPECT_NE(RunMergerow("save restore x " + Data()).code, 0);
}

}  // namespace
