#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace engine::ui {

// The fonts of the process, loaded on first use and kept (their addresses
// stay valid for the life of the process), like pictures.
// "DejaVuSans" and "DejaVuSans-Bold" are known; other names can be registered
// with a file, and a name that looks like a path (has a '/' or ends in .ttf)
// is read as one.
class FontLibrary {
 public:
  static FontLibrary& Instance();
  static constexpr const char* kDefaultFont = "DejaVuSans";

  // Loads the font on first need and answers it from then on; null when it
  // cannot be loaded, which is reported once per name.
  Font* EnsureLoaded(const std::string& name);
  void RegisterFile(const std::string& name, const std::string& path);

 private:
  FontLibrary();
  std::string PathOf(const std::string& name) const;

  std::map<std::string, std::string> files_;
  std::map<std::string, std::unique_ptr<Font>> fonts_;  // null: failed once, not tried again
};

}  // namespace engine::ui
