/*
 * Maps font names to files and loads each font at most once, unless its name is registered again
 * after a failure. EnsureLoaded asks PathOf for the file only on a miss, then stores the result,
 * null included. RegisterFile must therefore come before the first successful load of a name to
 * have any effect.
 */
#include "engine/ui/font_library.h"

#include "engine/platform/log.h"

namespace engine::ui {
namespace {
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu/";
}

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  files_["DejaVuSans"] = std::string(kSystemFontFolder) + "DejaVuSans.ttf";
  files_["DejaVuSans-Bold"] = std::string(kSystemFontFolder) + "DejaVuSans-Bold.ttf";
}

void FontLibrary::RegisterFile(const std::string& name, const std::string& path) {
  // Loaded fonts stay for the process: labels keep pointers to them.
  if (auto it = fonts_.find(name); it != fonts_.end() && it->second) {
    Log::Warning("FONT: '" + name + "' is already loaded; '" + path + "' is not used");
    return;
  }
  files_[name] = path;
  fonts_.erase(name);  // a failed earlier attempt may succeed with the new file
}

// A registered file wins, then a name that is itself a path; a plain "Mono" becomes Mono.ttf in
// the system folder.
std::string FontLibrary::PathOf(const std::string& name) const {
  auto it = files_.find(name);
  if (it != files_.end()) return it->second;
  const bool looksLikePath =
      name.find('/') != std::string::npos || (name.size() > 4 && name.compare(name.size() - 4, 4, ".ttf") == 0);
  return looksLikePath ? name : std::string(kSystemFontFolder) + name + ".ttf";
}

Font* FontLibrary::EnsureLoaded(const std::string& name) {
  auto it = fonts_.find(name);
  if (it == fonts_.end()) it = fonts_.emplace(name, Font::Load(PathOf(name), name)).first;
  return it->second.get();
}

}  // namespace engine::ui
