/*
 * Finds objects in a stored save where known keys are missing while unknown ones are present, as
 * happens when a key name is damaged. The reference is a default document written by the save
 * system itself, so it follows changes to the save format.
 */
#include "game/save/save_document_check.h"

#include <nlohmann/json.hpp>

#include "game/save/save_load_system.h"

namespace game {
namespace {

using Json = nlohmann::json;

std::string Listed(const std::vector<std::string>& keys) {
  std::string joined;
  for (const std::string& key : keys) joined += (joined.empty() ? "\"" : ", \"") + key + "\"";
  return joined;
}

// Walks the objects the default document has; lists and their entries are not
// compared, as a new document has none to compare with.
void Compare(const Json& known, const Json& stored, const std::string& where, std::vector<std::string>& lines) {
  if (!known.is_object() || !stored.is_object()) return;
  std::vector<std::string> missing, unknown;
  for (const auto& [key, value] : known.items()) {
    const auto found = stored.find(key);
    if (found == stored.end())
      missing.push_back(key);
    else
      Compare(value, *found, where.empty() ? key : where + "." + key, lines);
  }
  for (const auto& [key, value] : stored.items())
    if (!known.contains(key)) unknown.push_back(key);
  // One kind alone gives no line. With known keys a and b but stored keys a and c, b is missing
  // and c unknown, so the object is reported.
  if (missing.empty() || unknown.empty()) return;
  lines.push_back((where.empty() ? std::string("the document") : where) + ": " + Listed(missing) +
                  (missing.size() == 1 ? " is" : " are") + " missing and " + Listed(unknown) +
                  (unknown.size() == 1 ? " is not a key" : " are not keys") + " of the save");
}

}  // namespace

std::vector<std::string> FindDroppedParts(const std::string& text) {
  const Json stored = Json::parse(text, nullptr, false);
  // Text that is not JSON yields an empty list, the same result as a document with nothing to
  // report.
  if (stored.is_discarded()) return {};
  // Built on the first call that gets this far, then reused.
  static const Json known = Json::parse(SaveLoadSystem::WriteDocument(SaveLoadData()));
  std::vector<std::string> lines;
  Compare(known, stored, "", lines);
  return lines;
}

}  // namespace game
