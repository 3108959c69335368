/*
 * Write gives a message its level prefix and passes the line to the outputs in use: stderr, the
 * capture list, the log file and a ring of recent lines. The file is opened by the first Write
 * after SetFile, and a failed attempt is not repeated until SetFile is called again.
 */
#include "platform/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/core/RegularFile.h"

namespace tg {

std::string FormatFault(std::string_view component, std::string_view entityPath, std::string_view operation,
                        std::string_view reason) {
  std::string line;
  // The 14 covers the fixed text: " on " is 4 characters, " during " 8 and ": " 2.
  line.reserve(component.size() + entityPath.size() + operation.size() + reason.size() + 14);
  line.append(component).append(" on ").append(entityPath);
  line.append(" during ").append(operation).append(": ").append(reason);
  return line;
}

namespace {

std::string_view PrefixOf(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    case LogLevel::Info:
      break;
  }
  return "";
}

}  // namespace

Log::Log(std::size_t recentCount) : recentCount_(recentCount) { recent_.reserve(recentCount_); }

Log::~Log() {
  if (file_) std::fclose(file_);
}

// Clearing the failure flag gives the new path its own attempt. An empty path turns file output
// off.
void Log::SetFile(std::filesystem::path file) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  fileFailed_ = false;
  filePath_ = std::move(file);
}

void Log::Write(LogLevel level, std::string_view message) {
  // Opened first, so a failure to open is reported before the line itself.
  const bool toFile = OpenFile();
  std::string line{PrefixOf(level)};
  line.append(message);

  if (echoToStderr_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (capturing_) captured_.push_back(line);
  if (toFile) {
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
    // Flushed after each line, so lines already logged reach the system even if the process
    // crashes later.
    std::fflush(file_);
  }
  Remember(std::move(line));
}

bool Log::OpenFile() {
  if (file_) return true;
  if (filePath_.empty() || fileFailed_) return false;
  std::string reason;
  const int fd = OpenRegularFileForWriting(filePath_, O_TRUNC, reason);
  // On success the stream owns the descriptor, and fclose releases both; it is closed by hand only
  // when fdopen fails.
  if (fd >= 0) file_ = ::fdopen(fd, "w");
  if (file_) return true;
  if (fd >= 0) {
    reason = "cannot be written";
    ::close(fd);
  }
  // Said once; the log works on without its file.
  fileFailed_ = true;
  // The flag is already set here, so a warning that comes back through Write does not try to open
  // the file again.
  Warning("cannot open log file " + filePath_.string() + ": " + reason);
  return false;
}

void Log::Remember(std::string line) {
  // Also keeps the modulo below from dividing by zero.
  if (recentCount_ == 0) return;
  if (recent_.size() < recentCount_) {
    recent_.push_back(std::move(line));
  } else {
    // Once full, recentNext_ marks the oldest line, which is the one replaced. With room for 3, a
    // fourth line goes into slot 0 and recentNext_ becomes 1, so RecentLines reads slots 1, 2, 0,
    // oldest first.
    recent_[recentNext_] = std::move(line);
    recentNext_ = (recentNext_ + 1) % recentCount_;
  }
}

std::vector<std::string> Log::RecentLines() const {
  std::vector<std::string> lines;
  lines.reserve(recent_.size());
  for (std::size_t i = 0; i < recent_.size(); ++i) lines.push_back(recent_[(recentNext_ + i) % recent_.size()]);
  return lines;
}

void Log::StartCapture() { capturing_ = true; }

// Hands over the lines so far and leaves the list empty; capturing stays on.
std::vector<std::string> Log::TakeCaptured() {
  std::vector<std::string> lines;
  lines.swap(captured_);
  return lines;
}

}  // namespace tg
