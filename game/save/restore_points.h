#pragma once
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

namespace game {

// One kept copy of a good save document.
struct RestorePoint {
  std::string key;   // the settings key holding the copy
  std::string when;  // local time it was kept, "2026-12-24 20:30:00"
};

// The last few good save documents, each under a key of its own beside the
// save ("Data_restore_<number>_<time>"), so that a part a reader dropped from
// the save (a damaged key name) is never gone for good: the game keeps one
// per start and one every ten minutes of play, and `mergerow save restore`
// makes one the save again.
class RestorePoints {
 public:
  static constexpr int Kept = 5;
  static constexpr double PlaySecondsBetween = 600;
  static constexpr const char* KeyPrefix = "Data_restore_";

  // Newest first.
  static std::vector<RestorePoint> List(const engine::SettingsStore& store);
  // Keeps `text` as the newest point (unless the newest already holds it) and
  // drops the points past Kept. False, with a logged line, when it cannot be stored.
  static bool Add(engine::SettingsStore& store, const std::string& text);
};

}  // namespace game
