/*
 * Carries out the save commands on the stored document without starting the game. Each opens the
 * settings store of the data folder, treats a missing folder as having no save, and prints its
 * result to stdout or its failure to stderr. Those that use the current save ask for a problem
 * with it before they use it. The two that write keep the old document first: SaveReset copies it
 * to another key, and SaveRestore adds it to the restore points.
 */
#include "app/save_commands.h"

#include <iostream>
#include <memory>
#include <vector>

#include "app/paths.h"
#include "engine/platform/file_settings_store.h"
#include "engine/platform/log.h"
#include "game/save/restore_points.h"
#include "game/save/save_document_check.h"
#include "game/save/save_document_limits.h"
#include "game/save/save_load_system.h"

namespace app {
namespace {

constexpr const char* kKey = game::SaveLoadSystem::DataKey;

// The data folder's store, or none when there is no folder (which is created
// only by playing, never by looking).
std::unique_ptr<engine::FileSettingsStore> OpenStore(const std::filesystem::path& dir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return nullptr;
  // The capture covers only the opening of the store; SaveRestore starts another one around its
  // writes.
  engine::LogCapture quiet;  // what the commands find, they say themselves
  return std::make_unique<engine::FileSettingsStore>(dir);
}

// An empty string means no problem. SaveShow, SaveCheck and SaveReset test this before HasKey, so
// a save that cannot be used is reported first.
std::string SaveProblem(const engine::FileSettingsStore& store) {
  return store.Problem(kKey, engine::SettingKind::String);
}

std::string Summary(const game::SaveLoadData& data) {
  return "level " + std::to_string(data.ruleThemAllData.playerLevel.Value()) + ", " +
         std::to_string(data.Game.Coins.Value()) + " coins, " +
         std::to_string(data.ruleThemAllData.resources.Value().size()) + " dishes";
}

}  // namespace

int SaveShow(const std::filesystem::path& dir) {
  const auto store = OpenStore(dir);
  if (store && !SaveProblem(*store).empty()) {
    std::cerr << "save: " << SaveProblem(*store) << "\n";
    return 1;
  }
  if (!store || !store->HasKey(kKey)) {
    // With no save the document of a default-constructed SaveLoadData is printed, so the output is
    // a document here too.
    std::cout << game::SaveLoadSystem::WriteDocument(game::SaveLoadData()) << "\n";
    return 0;
  }
  std::cout << store->GetString(kKey) << "\n";
  return 0;
}

int SaveCheck(const std::filesystem::path& dir) {
  const auto store = OpenStore(dir);
  if (store && !SaveProblem(*store).empty()) {
    std::cerr << "save: " << SaveProblem(*store) << "; the game keeps it as it is and does not save over it\n";
    return 1;
  }
  if (!store || !store->HasKey(kKey)) {
    std::cout << "save: none in " << dir.string() << "; a new game starts from the defaults\n";
    return 0;
  }
  const std::string text = store->GetString(kKey);
  game::SaveLoadData data;
  std::string error;
  // Text that does not parse ends the check with exit code 1; the steps below deal with documents
  // that parse but lost something.
  if (!game::SaveLoadSystem::ParseDocument(text, data, &error)) {
    std::cerr << "save: " << store->PathOf(kKey, engine::SettingKind::String).string() << " cannot be read: " << error
              << "\n";
    return 1;
  }
  // The two checks look at different things: FindDroppedParts takes the raw text, because a
  // dropped part no longer shows in the parsed data, and ClampSaveDocument takes the parsed
  // values.
  std::vector<std::string> warnings = game::FindDroppedParts(text);
  for (std::string& line : warnings) line = "part of the save cannot be read: " + line;
  if (const std::string clamped = game::ClampSaveDocument(data); !clamped.empty())
    warnings.push_back("values out of the game's range, read as " + clamped);
  for (const std::string& line : warnings) std::cout << "save: warning: " << line << "\n";
  std::cout << "save: " << (warnings.empty() ? "reads cleanly" : "reads, with the warnings above") << " ("
            << text.size() << " bytes; level " << data.Game.Level.Value() << ", " << data.Game.Coins.Value()
            << " coins, player level " << data.ruleThemAllData.playerLevel.Value() << ", "
            << data.ruleThemAllData.resources.Value().size() << " dishes)\n";
  // Restore points are mentioned only when there is a warning and at least one point to go back
  // to.
  if (!warnings.empty() && !game::RestorePoints::List(*store).empty())
    std::cout << "save: earlier saves are kept as restore points: mergerow save list\n";
  return 0;
}

int SaveReset(const std::filesystem::path& dir) {
  const auto store = OpenStore(dir);
  if (store && !SaveProblem(*store).empty()) {
    std::cerr << "save: cannot move the save aside: " << SaveProblem(*store) << "; nothing was changed\n";
    return 1;
  }
  if (!store || !store->HasKey(kKey)) {
    std::cout << "save: none in " << dir.string() << "; nothing to reset\n";
    return 0;
  }
  const std::string text = store->GetString(kKey);
  // The stamp goes into the key, giving for example Data_reset_20261223_110500, so resets at
  // different seconds get different keys.
  const std::string aside = std::string("Data_reset_") + FileStamp();
  if (!store->SetString(aside, text)) {
    std::cerr << "save: cannot move the save aside in " << dir.string() << "; nothing was changed\n";
    return 1;
  }
  // Deleted only after the copy was stored; in the other order a failed write would lose the save.
  store->DeleteKey(kKey);
  std::cout << "save: moved aside to " << store->PathOf(aside, engine::SettingKind::String).string()
            << "; the next start begins a new game\n";
  return 0;
}

int SaveList(const std::filesystem::path& dir) {
  const auto store = OpenStore(dir);
  const std::vector<game::RestorePoint> points =
      store ? game::RestorePoints::List(*store) : std::vector<game::RestorePoint>();
  if (points.empty()) {
    std::cout << "save: no restore points in " << dir.string() << "\n";
    return 0;
  }
  std::cout << "restore points in " << dir.string() << ", newest first:\n";
  for (size_t i = 0; i < points.size(); ++i) {
    // Declared inside the loop, so no point shows values left over from the one before it.
    game::SaveLoadData data;
    std::string error;
    const std::string text = store->GetString(points[i].key);
    const bool read = game::SaveLoadSystem::ParseDocument(text, data, &error);
    // A point that cannot be read still gets its line and number, because the number is its
    // position in List and SaveRestore looks it up there: number 1 is points[0].
    std::cout << "  " << i + 1 << "  " << points[i].when << "  " << (read ? Summary(data) : "cannot be read: " + error)
              << (read && !game::FindDroppedParts(text).empty() ? " (part of it cannot be read)" : "") << "\n";
  }
  std::cout << "make one the save with: mergerow save restore N\n";
  return 0;
}

int SaveRestore(const std::filesystem::path& dir, int point) {
  const auto store = OpenStore(dir);
  const std::vector<game::RestorePoint> points =
      store ? game::RestorePoints::List(*store) : std::vector<game::RestorePoint>();
  // Passing this test also proves that the store exists, since without one the list is empty; the
  // code below relies on that when it uses *store. The cast follows the test for less than 1, so a
  // negative number cannot wrap to a large one.
  if (point < 1 || static_cast<size_t>(point) > points.size()) {
    std::cerr << "save: there is no restore point " << point << " in " << dir.string() << " (" << points.size()
              << " kept; see save list)\n";
    return 1;
  }
  if (const std::string problem = SaveProblem(*store); !problem.empty()) {
    std::cerr << "save: the current save cannot be kept as a restore point: " << problem << "; nothing was changed\n";
    return 1;
  }
  const game::RestorePoint chosen = points[point - 1];
  // Read and parsed before Add changes the restore points, so whatever that does to the list
  // cannot alter the text written below.
  const std::string text = store->GetString(chosen.key);
  game::SaveLoadData data;
  std::string error;
  if (!game::SaveLoadSystem::ParseDocument(text, data, &error)) {
    std::cerr << "save: restore point " << point << " cannot be read: " << error << "; nothing was changed\n";
    return 1;
  }
  engine::LogCapture quiet;
  // The current save must be kept before it is overwritten, so a failure here stops the restore.
  // Without a current save there is nothing to keep.
  if (store->HasKey(kKey) && !game::RestorePoints::Add(*store, store->GetString(kKey))) {
    std::cerr << "save: cannot keep the current save as a restore point; nothing was changed\n";
    return 1;
  }
  // Writes the point's text as it was stored; the parsed data serves only as a check and for the
  // summary.
  if (!store->SetString(kKey, text)) {
    std::cerr << "save: cannot write the save in " << dir.string() << "; it is as it was\n";
    return 1;
  }
  std::cout << "save: restore point " << point << " of " << chosen.when << " (" << Summary(data)
            << ") is now the save; the save before it is kept as a restore point\n";
  return 0;
}

}  // namespace app
