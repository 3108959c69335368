#include "platform/store/AtomicFile.h"

#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tg {

namespace {

std::string Describe(const char* step, const std::filesystem::path& path, int error) {
  return std::string(step) + " " + path.string() + ": " + std::strerror(error);
}

// Makes the rename itself durable. File systems that cannot sync a directory
// still did the rename, so a failure here is not an error of the write.
void SyncDirectory(const std::filesystem::path& directory) {
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteAll(int fd, std::string_view content) {
  while (!content.empty()) {
    const ssize_t written = ::write(fd, content.data(), content.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& file) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  return temp;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error) {
  const std::filesystem::path temp = AtomicTempPath(file);
  // Whatever a crash (or anything else) left at the temporary name goes
  // first, so that the file written is a fresh regular file of ours.
  ::unlink(temp.c_str());
  std::string reason;
  const int fd = OpenRegularFileForWriting(temp, O_EXCL, reason);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + reason;
    return false;
  }
  bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
  int failure = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  if (!ok) {
    error = Describe("cannot write", temp, failure);
    ::unlink(temp.c_str());
    return false;
  }
  if (std::rename(temp.c_str(), file.c_str()) != 0) {
    error = Describe("cannot replace", file, errno);
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectory(file.parent_path());
  return true;
}

}  // namespace tg
