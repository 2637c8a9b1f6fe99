#pragma once
#include <filesystem>
#include <string>

namespace app {

// The data directory asked for, or the default one.
std::filesystem::path DataDirFor(const std::string& asked);
// The content folder asked for, else the one the program was built with, else
// "content" beside the program.
std::filesystem::path ContentDirFor(const std::string& asked, const char* argv0);
// A time stamp for names of files set aside ("20261223_110500").
std::string FileStamp();

}  // namespace app
