/*
 * Checks a settings store that keeps one file per key, with the kind of value as the file's
 * extension. Tests write through one store and read through a second one on the same folder, so
 * that the value has to come from disk and not from the first store's cache. Others lay out files
 * by hand before opening a store, to show how it treats leftovers, damaged values, links and
 * folders. Tests that lower a process limit or give up root do so in a child process, and the
 * parent then inspects the files. A LogCapture is made before the store whose messages it counts.
 */
#include "engine/platform/file_settings_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "engine/platform/atomic_file_write.h"
#include "engine/platform/child_process.h"
#include "engine/platform/log.h"
#include "engine/platform/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ReadTextFile;
using testing::WriteTextFile;
using namespace std::string_literals;

class FileSettingsStoreTest : public ::testing::Test {
 protected:
  // A subfolder that the fixture does not create: either the store makes it or the test does, and
  // anything written beside it shows up in folder_.
  fs::path Dir() const { return folder_.path() / "data"; }

  std::set<std::string> FilesInDir() const {
    // A set makes the comparison independent of directory order. Tests compare the whole set, so a
    // temporary file left behind fails them too.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir())) names.insert(entry.path().filename().string());
    return names;
  }

  testing::TempFolder folder_;
};

TEST_F(FileSettingsStoreTest, CreatesMissingFolder) {
  FileSettingsStore store(Dir() / "nested");
  EXPECT_TRUE(store.Ok()) << store.Error();
  EXPECT_TRUE(fs::is_directory(Dir() / "nested"));
}

TEST_F(FileSettingsStoreTest, EachKindSurvivesANewInstance) {
  std::string save(100 * 1024, 'x');
  // The s suffix keeps the literal's full length; as a plain C string it would end at the leading
  // NUL and add nothing.
  save += "\0\n\r\t\"\xC3\xA4 end"s;  // every byte kept, NUL included
  const int ints[] = {0, -1, 42, INT_MIN, INT_MAX};
  const float floats[] = {0.1f, -15.5f, 1e-7f, FLT_MAX, FLT_TRUE_MIN, -0.0f, 1.0f / 3.0f};
  {
    // This store is gone before the next one opens, so nothing can be read back from its memory.
    FileSettingsStore store(Dir());
    ASSERT_TRUE(store.Ok()) << store.Error();
    ASSERT_TRUE(store.SetString("save", save));
    ASSERT_TRUE(store.SetString("empty", ""));
    for (int i : ints) ASSERT_TRUE(store.SetInt("int" + std::to_string(i), i));
    for (size_t i = 0; i < std::size(floats); ++i) ASSERT_TRUE(store.SetFloat("float" + std::to_string(i), floats[i]));
  }
  FileSettingsStore reopened(Dir());
  EXPECT_EQ(reopened.GetString("save"), save);
  EXPECT_TRUE(reopened.HasKey("empty"));
  // The fallback differs from the stored value, which tells an empty string from a missing key.
  EXPECT_EQ(reopened.GetString("empty", "fallback"), "");
  // 7 is not among the stored numbers, so a lost key cannot pass as a match.
  for (int i : ints) EXPECT_EQ(reopened.GetInt("int" + std::to_string(i), 7), i);
  for (size_t i = 0; i < std::size(floats); ++i) {
    const float read = reopened.GetFloat("float" + std::to_string(i), 7.0f);
    // Compared by bytes because -0.0f == 0.0f holds, and a lost sign would go unseen with ==.
    EXPECT_EQ(std::memcmp(&read, &floats[i], sizeof read), 0) << floats[i] << " read back as " << read;
  }
}

TEST_F(FileSettingsStoreTest, FilesHoldExactlyTheValueText) {
  FileSettingsStore store(Dir());
  store.SetString("name", "Chef\n");
  store.SetInt("coins", -150);
  store.SetFloat("volume", 0.1f);
  EXPECT_EQ(ReadTextFile(store.PathOf("name", SettingKind::String)), "Chef\n");
  EXPECT_EQ(ReadTextFile(store.PathOf("coins", SettingKind::Int)), "-150");
  EXPECT_EQ(ReadTextFile(store.PathOf("volume", SettingKind::Float)), "0.1");
  EXPECT_EQ(FilesInDir(), (std::set<std::string>{"name.str", "coins.int", "volume.float"}));
}

TEST_F(FileSettingsStoreTest, KeysCannotNameFilesOutsideTheFolder) {
  // Covers parent steps, separators, an absolute path, a device name reserved on Windows, a
  // non-ASCII letter and a space.
  const std::string keys[] = {"../x", "a/b", "con", "\xC3\xA4", "..", "/etc/passwd", "a b"};
  {
    FileSettingsStore store(Dir());
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      const fs::path path = store.PathOf(key, SettingKind::String);
      EXPECT_EQ(path.parent_path(), Dir());
      ASSERT_TRUE(store.SetString(key, "value of " + key));
      EXPECT_TRUE(fs::is_regular_file(path));
    }
  }
  // One file for each key shows that no two keys were mapped to the same name.
  EXPECT_EQ(FilesInDir().size(), std::size(keys));
  // The temporary folder must still hold one entry, the data folder itself; a key like ../x would
  // otherwise have added a second.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), fs::directory_iterator()), 1) << "nothing beside";
  FileSettingsStore reopened(Dir());
  // A new store has only the file names to go by, so each name must turn back into its exact key.
  for (const std::string& key : keys) EXPECT_EQ(reopened.GetString(key), "value of " + key);
}

TEST_F(FileSettingsStoreTest, ChangingKindLeavesOneFile) {
  FileSettingsStore store(Dir());
  store.SetInt("level", 3);
  store.SetFloat("level", 3.5f);
  // Setting the float has to remove level.int, or the key would be left with files of two kinds.
  EXPECT_EQ(FilesInDir(), std::set<std::string>{"level.float"});
  EXPECT_EQ(FileSettingsStore(Dir()).GetFloat("level"), 3.5f);
}

TEST_F(FileSettingsStoreTest, KindChangeCutShortByACrashUsesTheNewerFile) {
  fs::create_directories(Dir());
  WriteTextFile(Dir() / "level.int", "3");
  WriteTextFile(Dir() / "level.str", "three");
  // Set back a whole hour, so which file is newer does not depend on how finely the file system
  // keeps times.
  fs::last_write_time(Dir() / "level.int", fs::file_time_type::clock::now() - std::chrono::hours(1));

  LogCapture capture;
  FileSettingsStore store(Dir());
  EXPECT_EQ(store.GetString("level"), "three");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "two kinds"));
}

// A stray newer file of another kind must not hide the real value, or the
// next write of the real kind would replace it with a fresh one.
TEST_F(FileSettingsStoreTest, AStrayNewerFileOfAnotherKindDoesNotHideTheValue) {
  fs::create_directories(Dir());
  WriteTextFile(Dir() / "Data.str", "{\"Game\":{}}");
  WriteTextFile(Dir() / "Data.int", "7");
  fs::last_write_time(Dir() / "Data.str", fs::file_time_type::clock::now() - std::chrono::hours(1));

  LogCapture capture;
  FileSettingsStore store(Dir());
  // The text file is the older one here, yet asking for a string finds it, and asking for an int
  // finds the other: the kind asked for decides before the age does.
  EXPECT_EQ(store.GetString("Data", "none"), "{\"Game\":{}}");
  EXPECT_EQ(store.GetInt("Data"), 7);
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "two kinds"));
}

TEST_F(FileSettingsStoreTest, DeletedKeyStaysDeleted) {
  FileSettingsStore store(Dir());
  store.SetString("save", "{}");
  store.DeleteKey("save");
  EXPECT_FALSE(store.HasKey("save"));
  EXPECT_TRUE(FilesInDir().empty());
  // A new store would find the key again if only the cached value had been dropped.
  EXPECT_FALSE(FileSettingsStore(Dir()).HasKey("save"));
}

TEST_F(FileSettingsStoreTest, StaleTemporaryFilesAreIgnoredAndRemoved) {
  fs::create_directories(Dir());
  WriteTextFile(Dir() / "coins.int", "10");
  WriteTextFile(Dir() / "coins.int.tmp", "9");  // torn write of a newer value
  WriteTextFile(Dir() / "save.str.tmp", "{\"Lev");
  WriteTextFile(Dir() / "notes.tmp", "not ours");

  LogCapture capture;
  FileSettingsStore store(Dir());
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_FALSE(store.HasKey("save"));
  // The two names made of a key's file name plus .tmp are removed; notes.tmp has no kind before
  // its .tmp and stays.
  EXPECT_EQ(FilesInDir(), (std::set<std::string>{"coins.int", "notes.tmp"}));
}

TEST_F(FileSettingsStoreTest, UnparsableFilesAreReportedAndKept) {
  struct Case {
    const char* file;
    const char* text;
  };
  // Each text fails in its own way: no number, trailing characters, nothing at all, a value beyond
  // INT_MAX, not a number, a value beyond the float range, and a second point.
  const Case cases[] = {{"a.int", "abc"},   {"b.int", "12x"},   {"c.int", ""},        {"d.int", "99999999999"},
                        {"e.float", "abc"}, {"f.float", "nan"}, {"g.float", "1e999"}, {"h.float", "0.5.5"}};
  fs::create_directories(Dir());
  for (const Case& c : cases) WriteTextFile(Dir() / c.file, c.text);
  WriteTextFile(Dir() / "ok.int", "7\n");  // a hand-edited file with a line end still reads

  LogCapture capture;
  FileSettingsStore store(Dir());
  EXPECT_EQ(store.GetInt("ok"), 7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string key = fs::path(c.file).stem().string();
    // Asked before the log is searched, because a key's file is read only when the key is asked
    // for.
    EXPECT_FALSE(store.HasKey(key));
    // Rebuilds the file name from its parts, so for a.int the warning has to contain "a.int".
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, key + "." + fs::path(c.file).extension().string().substr(1)));
    EXPECT_EQ(ReadTextFile(Dir() / c.file), c.text) << "the file must stay as it was";
  }
  // One warning for each bad file also means that ok.int caused none and that no file was reported
  // twice.
  EXPECT_EQ(capture.Count(LogLevel::Warning), std::size(cases));
}

TEST_F(FileSettingsStoreTest, FilesOfNoKeyAreLeftAlone) {
  fs::create_directories(Dir());
  WriteTextFile(Dir() / "%41.int", "1");  // "A" is spelled "A", so no key owns this file
  WriteTextFile(Dir() / "mergerow.log", "log text");
  fs::create_directories(Dir() / "folder.str");

  LogCapture capture;
  FileSettingsStore store(Dir());
  EXPECT_FALSE(store.HasKey("A"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);  // the .int file and the folder, not the log
  // The odd file, the log and the folder must all still be there.
  EXPECT_EQ(FilesInDir().size(), 3u);
}

TEST_F(FileSettingsStoreTest, ReloadSeesChangesMadeOnDisk) {
  FileSettingsStore store(Dir());
  store.SetInt("coins", 1);
  // Written behind the store's back, so the store can learn of it only by reading the file again.
  WriteTextFile(store.PathOf("coins", SettingKind::Int), "2");
  EXPECT_EQ(store.GetInt("coins"), 1);  // reads come from the cache
  EXPECT_TRUE(store.Reload());
  EXPECT_EQ(store.GetInt("coins"), 2);
}

TEST_F(FileSettingsStoreTest, FolderUnderARegularFileIsNotOk) {
  // A regular file as the parent makes creating the folder fail even for root, which a permission
  // setting would not.
  WriteTextFile(folder_.path() / "plain-file", "x");
  const fs::path dir = folder_.path() / "plain-file" / "settings";

  LogCapture capture;
  FileSettingsStore store(dir);
  EXPECT_FALSE(store.Ok());
  EXPECT_NE(store.Error().find(dir.string()), std::string::npos) << store.Error();
  // The message has to fit on one log line.
  EXPECT_EQ(store.Error().find('\n'), std::string::npos);
  EXPECT_FALSE(store.SetInt("coins", 1));
  // A refused write must not leave its value in the cache either.
  EXPECT_FALSE(store.HasKey("coins"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 2u);  // at open and at the refused write
}

// Inode numbers tell a file replaced by an atomic write from one left alone.
ino_t InodeOf(const fs::path& path) {
  struct stat status {};
  // A failed stat gives 0, so a file that has vanished does not match the number noted earlier.
  return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_F(FileSettingsStoreTest, AValueAlreadyOnDiskIsNotWrittenAgain) {
  {
    FileSettingsStore store(Dir());
    ASSERT_TRUE(store.SetString("Data", "{\"a\":1}"));
    ASSERT_TRUE(store.SetInt("Playtime", 5));
  }
  FileSettingsStore store(Dir());  // the value comes from the file this time
  // Noted after reopening and before any write, so a later difference can come only from the calls
  // below.
  const ino_t data = InodeOf(store.PathOf("Data", SettingKind::String));
  const ino_t playtime = InodeOf(store.PathOf("Playtime", SettingKind::Int));
  EXPECT_TRUE(store.SetString("Data", "{\"a\":1}"));
  EXPECT_TRUE(store.SetInt("Playtime", 5));
  EXPECT_EQ(InodeOf(store.PathOf("Data", SettingKind::String)), data) << "unchanged bytes are not rewritten";
  EXPECT_EQ(InodeOf(store.PathOf("Playtime", SettingKind::Int)), playtime);
  EXPECT_TRUE(store.SetString("Data", "{\"a\":2}"));
  // The new file is written beside the old one before it takes its place, so the two cannot share
  // an inode number.
  EXPECT_NE(InodeOf(store.PathOf("Data", SettingKind::String)), data) << "a change is written";
  EXPECT_EQ(ReadTextFile(store.PathOf("Data", SettingKind::String)), "{\"a\":2}");
}

TEST_F(FileSettingsStoreTest, AKeysFileIsReadOnlyWhenTheKeyIsAskedFor) {
  fs::create_directories(Dir());
  WriteTextFile(Dir() / "Data.str", "save");
  WriteTextFile(Dir() / "Data_unreadable_20261224_101010.str", std::string(4096, 'x'));
  FileSettingsStore store(Dir());
  // The keys come from the file names alone, without opening the files.
  EXPECT_EQ(store.Keys(), (std::vector<std::string>{"Data", "Data_unreadable_20261224_101010"}));
  // Changed after the store was made: what it then reads shows it had not read the file before.
  WriteTextFile(Dir() / "Data_unreadable_20261224_101010.str", "copy");
  EXPECT_EQ(store.GetString("Data"), "save");
  EXPECT_EQ(store.GetString("Data_unreadable_20261224_101010"), "copy");
}

TEST_F(FileSettingsStoreTest, ALinkedFileIsReadAndWrittenThroughAndStaysALink) {
  const fs::path elsewhere = folder_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_directories(Dir());
  WriteTextFile(elsewhere / "real-save", "old");
  fs::create_symlink(elsewhere / "real-save", Dir() / "Data.str");

  FileSettingsStore store(Dir());
  EXPECT_EQ(store.GetString("Data"), "old");
  ASSERT_TRUE(store.SetString("Data", "new"));
  // Replacing the directory entry itself would turn the link into a regular file and leave the
  // real save at its old value.
  EXPECT_TRUE(fs::is_symlink(Dir() / "Data.str"));
  EXPECT_EQ(ReadTextFile(elsewhere / "real-save"), "new");
  EXPECT_EQ(FileSettingsStore(Dir()).GetString("Data"), "new");
}

TEST_F(FileSettingsStoreTest, AFolderInAKeysPlaceIsReportedAndWrittenOnlyOnceItHasGone) {
  fs::create_directories(Dir() / "Data.str");
  LogCapture capture;
  FileSettingsStore store(Dir());
  EXPECT_FALSE(store.HasKey("Data"));
  // The reason is kept for each key and kind, so a caller can ask for it after the value was found
  // missing.
  EXPECT_NE(store.Problem("Data", SettingKind::String).find("is a folder"), std::string::npos);
  EXPECT_FALSE(store.SetString("Data", "one"));
  EXPECT_FALSE(store.SetString("Data", "two"));
  EXPECT_EQ(capture.Count(LogLevel::Error), 1u) << "a refusal repeated every second is told once";
  EXPECT_TRUE(fs::is_directory(Dir() / "Data.str"));
  // Works because the folder is empty. The store is not told, so the next write has to look at the
  // disk again.
  fs::remove(Dir() / "Data.str");
  EXPECT_TRUE(store.SetString("Data", "three"));
  EXPECT_EQ(ReadTextFile(Dir() / "Data.str"), "three");
  // A write that succeeds also clears the recorded problem.
  EXPECT_TRUE(store.Problem("Data", SettingKind::String).empty());
}

TEST_F(FileSettingsStoreTest, AFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
  fs::create_directories(Dir());
  WriteTextFile(Dir() / "Data.str", "the real save");
  // Anyone may replace files in this folder, so the refusal below has to come from the store and
  // not from the folder's permissions.
  fs::permissions(Dir(), fs::perms::all);
  fs::permissions(Dir() / "Data.str", fs::perms::none);
  const std::string complaint = testing::InChildProcess([&]() -> std::string {
    // Must come before the store is made, since root could read the file despite its permissions.
    if (!testing::BecomeUnprivileged()) return "cannot become an unprivileged user";
    LogCapture quiet;
    FileSettingsStore store(Dir());
    if (store.HasKey("Data")) return "an unreadable file reads as a value";
    if (store.Problem("Data", SettingKind::String).find("cannot read") == std::string::npos)
      return "no problem reported: '" + store.Problem("Data", SettingKind::String) + "'";
    if (store.SetString("Data", "a new game")) return "the unreadable file was written over";
    return {};
  });
  // Empty means that the child found nothing wrong; otherwise this shows its complaint.
  EXPECT_EQ(complaint, "");
  // Reading is allowed again only now, so that the parent can see that the content survived.
  fs::permissions(Dir() / "Data.str", fs::perms::owner_read);
  EXPECT_EQ(ReadTextFile(Dir() / "Data.str"), "the real save");
}

TEST_F(FileSettingsStoreTest, AFileSizeLimitFailsTheWriteAndKeepsTheOldFile) {
  FileSettingsStore setup(Dir());
  ASSERT_TRUE(setup.SetString("Data", "old save"));
  const std::string complaint = testing::InChildProcess([&]() -> std::string {
    // Soft and hard limit are both 1024 bytes; the 8192 byte value passes them, while the old save
    // was written before by the parent.
    const rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot set the file size limit";
    LogCapture capture;
    FileSettingsStore store(Dir());
    if (store.SetString("Data", std::string(8192, 'x'))) return "a write past the limit was reported as done";
    if (!capture.Contains(LogLevel::Error, "Data.str")) return "no error line names the file";
    return {};
  });
  // Passing the limit raises SIGXFSZ, which ends a process by default; the child would then be
  // reported as killed by a signal.
  EXPECT_EQ(complaint, "") << "the limit must not kill the writer";
  EXPECT_EQ(ReadTextFile(Dir() / "Data.str"), "old save");
  // The part that did fit must not stay behind as a temporary file.
  EXPECT_FALSE(fs::exists(TemporaryPathFor(Dir() / "Data.str")));
}

// Expendable keys skip the disk waits only: they are still replaced whole
// (never a half-written file in place), read back, and a failed write keeps
// the old value.
TEST_F(FileSettingsStoreTest, AnExpendableKeyIsStillReplacedWholeAndReadsBack) {
  {
    FileSettingsStore store(Dir());
    store.MarkExpendable("Playtime");
    // 10..12 are written over the file in place, the others replace it.
    for (int seconds = 1; seconds <= 12; ++seconds) ASSERT_TRUE(store.SetInt("Playtime", seconds));
    // Goes from two digits to one and back, so the length of the text changes both ways.
    ASSERT_TRUE(store.SetInt("Playtime", 9));
    ASSERT_TRUE(store.SetInt("Playtime", 12));
    ASSERT_TRUE(store.SetString("Data", "kept"));
  }
  FileSettingsStore store(Dir());
  EXPECT_EQ(store.GetInt("Playtime"), 12);
  EXPECT_EQ(ReadTextFile(store.PathOf("Playtime", SettingKind::Int)), "12");
  EXPECT_EQ(FilesInDir(), (std::set<std::string>{"Data.str", "Playtime.int"}));
  const std::string complaint = testing::InChildProcess([&]() -> std::string {
    // One byte is less than the two digits of 23, so the write has to fail partway.
    const rlimit limit{1, 1};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot set the file size limit";
    LogCapture capture;
    FileSettingsStore limited(Dir());
    // Marked on this instance before its write, so that the failure is tested for an expendable
    // key.
    limited.MarkExpendable("Playtime");
    if (limited.SetInt("Playtime", 23)) return "a write past the limit was reported as done";
    if (!capture.Contains(LogLevel::Error, "Playtime.int")) return "no error line names the file";
    return {};
  });
  EXPECT_EQ(complaint, "");
  // Had the first digit gone straight into the file, it would now read 22.
  EXPECT_EQ(ReadTextFile(Dir() / "Playtime.int"), "12");
  EXPECT_FALSE(fs::exists(TemporaryPathFor(Dir() / "Playtime.int")));
}

}  // namespace
}  // namespace engine
