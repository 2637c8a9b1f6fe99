// Behaviour every settings store shares, run against each back-end.
#include "engine/platform/settings_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/file_settings_store.h"
#include "engine/platform/log.h"
#include "engine/platform/memory_settings_store.h"
#include "engine/platform/temp_folder.h"

namespace engine {
namespace {

// One kind of store for the shared tests: a name for the test output and a function that builds
// the store, given a folder it may use.
struct StoreBackEnd {
  const char* name;
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path&)> make;
};

class SettingsStoreTest : public ::testing::TestWithParam<StoreBackEnd> {
 protected:
  // The folder has to be declared before the store: members are built in order and destroyed in
  // reverse, so the folder exists when the store is made and outlasts it.
  testing::TempFolder folder_;
  std::unique_ptr<SettingsStore> store_ = GetParam().make(folder_.path());
};

TEST_P(SettingsStoreTest, ReadsBackEachKind) {
  EXPECT_TRUE(store_->SetString("name", "Chef"));
  EXPECT_TRUE(store_->SetInt("coins", -150));
  EXPECT_TRUE(store_->SetFloat("volume", 0.75f));
  EXPECT_EQ(store_->GetString("name"), "Chef");
  EXPECT_EQ(store_->GetInt("coins"), -150);
  EXPECT_EQ(store_->GetFloat("volume"), 0.75f);
  EXPECT_TRUE(store_->HasKey("coins"));
  EXPECT_FALSE(store_->HasKey("missing"));
  EXPECT_EQ(store_->GetInt("missing", 9), 9);
}

// Values are not converted between kinds. The string "12" does not read as an int, nor does the
// int 12 read as a float, and the caller's fallback comes back instead.
TEST_P(SettingsStoreTest, ReadingAnotherKindGivesFallback) {
  store_->SetString("s", "12");
  store_->SetInt("i", 12);
  store_->SetFloat("f", 1.5f);
  EXPECT_EQ(store_->GetInt("s", -1), -1);
  EXPECT_EQ(store_->GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetString("i", "fb"), "fb");
  EXPECT_EQ(store_->GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store_->GetInt("f", -1), -1);
}

// A key holds one value of one kind, so storing a string leaves no old int behind.
TEST_P(SettingsStoreTest, SettingAnotherKindReplacesTheKey) {
  store_->SetInt("level", 3);
  store_->SetString("level", "three");
  EXPECT_EQ(store_->GetString("level"), "three");
  EXPECT_EQ(store_->GetInt("level", -1), -1);
}

TEST_P(SettingsStoreTest, DeleteKeyRemovesIt) {
  store_->SetInt("coins", 5);
  store_->DeleteKey("coins");
  EXPECT_FALSE(store_->HasKey("coins"));
  store_->DeleteKey("never-set");  // harmless
}

// Four writes are refused, and each has to log one error: an empty key, a NaN, an infinity and a
// key of 300 characters. The first SetFloat succeeds and gives the refused ones a value they must
// not disturb.
TEST_P(SettingsStoreTest, RefusesUnstorableWritesWithAnError) {
  LogCapture capture;
  store_->SetFloat("volume", 0.5f);
  EXPECT_FALSE(store_->SetString("", "x"));
  EXPECT_FALSE(store_->SetFloat("volume", std::nanf("")));
  EXPECT_FALSE(store_->SetFloat("volume", INFINITY));
  EXPECT_FALSE(store_->SetInt(std::string(300, 'k'), 1));
  EXPECT_EQ(capture.Count(LogLevel::Error), 4u);
  EXPECT_FALSE(store_->HasKey(""));
  EXPECT_EQ(store_->GetFloat("volume"), 0.5f);  // the old value survives
}

// Runs each TEST_P above once per back-end, and the last argument puts the back-end's name into
// the test name.
INSTANTIATE_TEST_SUITE_P(
    BackEnds, SettingsStoreTest,
    ::testing::Values(StoreBackEnd{"Memory",
                                   [](const std::filesystem::path&) -> std::unique_ptr<SettingsStore> {
                                     return std::make_unique<MemorySettingsStore>();
                                   }},
                      StoreBackEnd{"File",
                                   [](const std::filesystem::path& dir) -> std::unique_ptr<SettingsStore> {
                                     // The subfolder does not exist yet at this point, so the
                                     // store also has to cope with a folder that is still to be
                                     // made.
                                     return std::make_unique<FileSettingsStore>(dir / "settings");
                                   }}),
    [](const ::testing::TestParamInfo<StoreBackEnd>& info) { return std::string(info.param.name); });

// Covers what only the memory store offers. WriteCount counts attempts per key, so the failed
// write raises "save" from 2 to 3 while its value stays. A simulated failure logs a warning,
// unlike a refused write, which logs an error.
TEST(MemorySettingsStoreTest, CountsWritesAndCanFailThem) {
  MemorySettingsStore store;
  store.SetString("save", "{}");
  store.SetString("save", "{\"Level\":2}");
  EXPECT_EQ(store.WriteCount("save"), 2);
  EXPECT_EQ(store.WriteCount("other"), 0);

  LogCapture capture;
  store.SetFailWrites(true);
  EXPECT_FALSE(store.SetString("save", "lost"));
  EXPECT_FALSE(store.SetInt("new", 1));
  EXPECT_EQ(store.WriteCount("save"), 3);  // failed attempts count
  EXPECT_EQ(store.GetString("save"), "{\"Level\":2}");
  EXPECT_FALSE(store.HasKey("new"));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 2u);

  store.SetFailWrites(false);
  EXPECT_TRUE(store.SetString("save", "back"));
  EXPECT_EQ(store.GetString("save"), "back");
}

}  // namespace
}  // namespace engine
