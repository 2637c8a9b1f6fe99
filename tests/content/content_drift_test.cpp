#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of content/ that the tools write whole; everything else there
// (the build list, the tables, the tools) is written by hand.
const char* const kDerivedFolders[] = {"scenes", "prefabs", "animations"};

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> FilesUnder(const fs::path& root) {
  std::set<std::string> files;
  for (const char* folder : kDerivedFolders) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
      if (entry.is_regular_file()) files.insert(fs::relative(entry.path(), root).generic_string());
  }
  return files;
}

// What differs between the checked-in content and a fresh run of the tools, one line a file.
std::vector<std::string> Differences(const fs::path& checkedIn, const fs::path& generated) {
  const std::set<std::string> have = FilesUnder(checkedIn), fresh = FilesUnder(generated);
  std::vector<std::string> out;
  for (const std::string& f : fresh) {
    if (!have.count(f))
      out.push_back(f + ": written by the tools but not checked in");
    else if (Slurp(checkedIn / f) != Slurp(generated / f))
      out.push_back(f + ": differs from what the tools write");
  }
  for (const std::string& f : have)
    if (!fresh.count(f)) out.push_back(f + ": checked in but no tool writes it");
  return out;
}

class TempDir {
 public:
  TempDir() : path_(fs::temp_directory_path() / ("mergerow-drift-" + std::to_string(::getpid()))) {
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

bool Regenerate(const fs::path& out) {
  const std::string command = std::string(MERGEROW_PYTHON) + " " + MERGEROW_CONTENT_DIR +
                              "/tools/build_content.py --quiet --out " + out.string();
  return std::system(command.c_str()) == 0;
}

}  // namespace

// A hand edit to a generated file would be lost at the next run of the tools:
// the checked-in content must be exactly what they write.
TEST(ContentDrift, CheckedInContentIsWhatTheToolsWrite) {
  TempDir out;
  ASSERT_TRUE(Regenerate(out.path())) << "build_content.py failed";
  const std::vector<std::string> differences = Differences(MERGEROW_CONTENT_DIR, out.path());
  std::string listed;
  for (const std::string& d : differences) listed += "\n  " + d;
  EXPECT_TRUE(differences.empty()) << "run python3 content/tools/build_content.py, or move the edit into the tools:"
                                   << listed;
}

// The comparison itself: an edited, a missing and an extra file are each named.
TEST(ContentDrift, NamesEveryEditedMissingAndExtraFile) {
  TempDir root;
  const fs::path a = root.path() / "a", b = root.path() / "b";
  for (const fs::path& side : {a, b}) {
    fs::create_directories(side / "scenes");
    fs::create_directories(side / "prefabs/stages");
    std::ofstream(side / "scenes/level1.json") << "{}";
    std::ofstream(side / "prefabs/stages/street.json") << "{\"objects\": []}";
  }
  EXPECT_TRUE(Differences(a, b).empty());
  std::ofstream(a / "prefabs/stages/street.json") << "{\"objects\": [1]}";
  std::ofstream(a / "scenes/extra.json") << "{}";
  std::ofstream(b / "scenes/new.json") << "{}";
  std::ofstream(a / "build.json") << "hand-written, not compared";
  const std::vector<std::string> expected = {"prefabs/stages/street.json: differs from what the tools write",
                                             "scenes/new.json: written by the tools but not checked in",
                                             "scenes/extra.json: checked in but no tool writes it"};
  EXPECT_EQ(Differences(a, b), expected);
}
