#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its settings and save: $XDG_DATA_HOME/mergerow, else
// $HOME/.local/share/mergerow, else ./mergerow-data. An empty or relative
// XDG_DATA_HOME is ignored, as the XDG base directory rules ask.
std::filesystem::path DefaultDataDir();

}  // namespace engine
