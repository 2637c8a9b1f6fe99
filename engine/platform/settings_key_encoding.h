#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Turns a settings key into a file name stem that stays inside its folder and
// names no special file: [A-Za-z0-9_-] are kept, every other byte becomes %XX
// (upper-case hex). Windows device names (con, nul, com1, ...) also get their
// first letter escaped, so a copied data folder works there too.
std::string EncodeSettingsKey(std::string_view key);

// The key of an encoded stem; nothing when `stem` is not exactly what
// EncodeSettingsKey would write for some key (so a stranger's file is never
// read as a key).
std::optional<std::string> DecodeSettingsKey(std::string_view stem);

}  // namespace engine
