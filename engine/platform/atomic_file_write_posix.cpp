// POSIX back-end (Linux, and Emscripten's file system) of the durable file writes.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/atomic_file_write.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

std::string Describe(const char* action, const std::filesystem::path& path, int errorNumber) {
  return std::string("cannot ") + action + " \"" + path.string() + "\": " + std::strerror(errorNumber);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

enum class Wait { ForDisk, No };

// Writes (and syncs) a fresh file; leaves it behind on failure for the caller to remove.
bool WriteFreshFile(const std::filesystem::path& path, std::string_view bytes, Wait wait, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Describe("create", path, errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) error = Describe("write", path, errno);
  if (ok && wait == Wait::ForDisk && ::fsync(fd) != 0) {
    error = Describe("sync", path, errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    error = Describe("close", path, errno);
    ok = false;
  }
  return ok;
}

// Makes a rename or removal in the folder durable. Some file systems cannot
// sync a folder; the change itself has happened, so that is only a warning.
void SyncFolderOf(const std::filesystem::path& path) {
  std::filesystem::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int errorNumber = errno;
    if (errorNumber != EINVAL && errorNumber != ENOTSUP) {
      Log::Warning("FILE: " + Describe("sync the folder", folder, errorNumber));
    }
  }
  if (fd >= 0) ::close(fd);
}

// Past a file size limit the kernel kills the writer with SIGXFSZ unless the
// signal is ignored; ignored, the write fails with EFBIG like any other full
// disk, and the old file stays as it was.
void IgnoreFileSizeSignal() {
  static const bool done = [] {
    ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)done;
}

}  // namespace

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  return temporary;
}

namespace {

bool ReplaceFile(const std::filesystem::path& path, std::string_view bytes, Wait wait, std::string& error) {
  IgnoreFileSizeSignal();
  const std::filesystem::path temporary = TemporaryPathFor(path);
  if (!WriteFreshFile(temporary, bytes, wait, error)) {
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Describe("replace", path, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  if (wait == Wait::ForDisk) SyncFolderOf(path);
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  return ReplaceFile(path, bytes, Wait::ForDisk, error);
}

namespace {

// Writes `bytes` over a regular file of exactly their length, in one write at
// the start. No block is allocated, so the file system has nothing to flush
// (a rename over a file makes ext4 push the new file's data out first, which
// waits on the disk). False, with the file as it was, when that cannot be done.
bool OverwriteSameLength(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat status;
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && !bytes.empty() &&
            status.st_size == static_cast<off_t>(bytes.size());
  // A short write would mix old and new bytes. A file size limit below the
  // length is the one way to get one here: then the whole file is replaced.
  rlimit limit{};
  ok = ok && ::getrlimit(RLIMIT_FSIZE, &limit) == 0 &&
       (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= static_cast<rlim_t>(bytes.size()));
  ok = ok && ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return ok;
}

}  // namespace

bool ReplaceFileUnsynced(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
  if (OverwriteSameLength(path, bytes)) return true;
  return ReplaceFile(path, bytes, Wait::No, error);
}

bool RemoveFileDurably(const std::filesystem::path& path, std::string& error) {
  if (::unlink(path.c_str()) != 0) {
    if (errno == ENOENT) return true;
    error = Describe("remove", path, errno);
    return false;
  }
  SyncFolderOf(path);
  return true;
}

}  // namespace engine
