#pragma once
#include <filesystem>

namespace app {

// mergerow save show|check|reset. Each returns the process exit code.
int SaveShow(const std::filesystem::path& dataDir);
int SaveCheck(const std::filesystem::path& dataDir);
int SaveReset(const std::filesystem::path& dataDir);

}  // namespace app
