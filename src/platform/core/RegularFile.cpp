#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tg {
namespace {

// The descriptor when it is a regular file; otherwise closed, with the reason.
int KeepIfRegular(int fd, std::string& reason) {
  if (fd < 0) {
    reason = std::strerror(errno);
    return -1;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) return fd;
  ::close(fd);
  reason = "not a regular file";
  return -1;
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& file, std::string& content, std::string& reason) {
  content.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const int fd = KeepIfRegular(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC), reason);
  if (fd < 0) return false;
  char buffer[1 << 14];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      const int failure = errno;
      ::close(fd);
      content.clear();
      reason = std::strerror(failure);
      return false;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return true;
}

int OpenRegularFileForWriting(const std::filesystem::path& file, int flags, std::string& reason) {
  // O_NONBLOCK: a FIFO without a reader is refused (ENXIO) instead of
  // waiting for one; writes to a regular file ignore the flag.
  const int fd = KeepIfRegular(::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | flags, 0644), reason);
  if (fd < 0) return -1;
  // Back to ordinary blocking writes.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace tg
