/*
 * Stores copies of the save text under numbered keys and finds them again by parsing the key
 * names, so no separate index is kept. List and Add both work from the same list, sorted newest
 * first by number rather than by time.
 */
#include "game/save/restore_points.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"

namespace game {
namespace {

constexpr int kNumberDigits = 6;

// "<number>_<YYYYmmdd_HHMMSS>" after the prefix; the number orders the points.
bool ParseKey(const std::string& key, long& number, std::string& when) {
  const std::string prefix = RestorePoints::KeyPrefix;
  if (key.rfind(prefix, 0) != 0) return false;
  const std::string rest = key.substr(prefix.size());
  int year, month, day, hour, minute, second;
  char tail;
  // Seven conversions mean a full match; the eighth, %c, succeeds only when something follows the
  // seconds, which rejects keys with a tail.
  if (std::sscanf(rest.c_str(), "%ld_%4d%2d%2d_%2d%2d%2d%c", &number, &year, &month, &day, &hour, &minute, &second,
                  &tail) != 7)
    return false;
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
  when = text;
  return true;
}

struct Numbered {
  long number;
  RestorePoint point;
};

std::vector<Numbered> NumberedPoints(const engine::SettingsStore& store) {
  std::vector<Numbered> points;
  for (const std::string& key : store.Keys()) {
    long number = 0;
    std::string when;
    if (ParseKey(key, number, when)) points.push_back({number, {key, when}});
  }
  std::sort(points.begin(), points.end(), [](const Numbered& a, const Numbered& b) { return a.number > b.number; });
  return points;
}

std::string NewKey(long number) {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%Y%m%d_%H%M%S", std::localtime(&now));
  char key[96];
  // Zero padding is a minimum width: 12 becomes 000012, while a seven-digit number is printed
  // whole. Ordering uses the parsed number, so width does not affect it.
  std::snprintf(key, sizeof key, "%s%0*ld_%s", RestorePoints::KeyPrefix, kNumberDigits, number, stamp);
  return key;
}

}  // namespace

std::vector<RestorePoint> RestorePoints::List(const engine::SettingsStore& store) {
  std::vector<RestorePoint> points;
  for (Numbered& numbered : NumberedPoints(store)) points.push_back(std::move(numbered.point));
  return points;
}

bool RestorePoints::Add(engine::SettingsStore& store, const std::string& text) {
  // Read before the new key is written, so Kept - 1 of these may stay: with five old points, only
  // points[4] is deleted.
  const std::vector<Numbered> points = NumberedPoints(store);
  if (!points.empty() && store.GetString(points.front().point.key) == text) return true;
  const std::string key = NewKey(points.empty() ? 1 : points.front().number + 1);
  // A failed write returns before the deletion below, leaving the older points in place.
  if (!store.SetString(key, text)) {
    engine::Log::Warning("SAVE: cannot keep a restore point of the save", key);
    return false;
  }
  // The new point is in; the oldest go so that Kept remain.
  for (size_t i = Kept - 1; i < points.size(); ++i) store.DeleteKey(points[i].point.key);
  return true;
}

}  // namespace game
