#pragma once
#include <filesystem>

namespace app {

// mergerow save show|check|reset|list|restore N. Each returns the process exit code.
int SaveShow(const std::filesystem::path& dataDir);
int SaveCheck(const std::filesystem::path& dataDir);
int SaveReset(const std::filesystem::path& dataDir);
int SaveList(const std::filesystem::path& dataDir);
int SaveRestore(const std::filesystem::path& dataDir, int point);

}  // namespace app
