// The engine log: plain text lines for developers and for automated runs.
//
// One Log is owned by the engine and passed by reference to whatever needs to
// report something; there is no global instance. Every line goes to stderr,
// to a log file (usually "trackguard.log" in the save directory) and into a
// ring buffer of the most recent lines that the state dump reads.
//
// Info lines are written exactly as given, so the game's own diagnostics
// ("Corvane Ready", "resizing to 540x960") appear verbatim. Warnings and
// errors get a "warning: " / "error: " prefix. A fault of the authored data is
// an error line in the form "<Component> on <entity path> during <operation>:
// <reason>" (see FormatFault).
//
// The file is opened at the first line written after SetFile, and truncated
// then, so it holds the current run. If it cannot be opened the log says so
// once (a warning line) and carries on without a file. Every line is flushed at once
// so that a crash loses nothing. Main thread only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/LogLevel.h"

namespace tg {

// "<component> on <entityPath> during <operation>: <reason>".
std::string FormatFault(std::string_view component, std::string_view entityPath, std::string_view operation,
                        std::string_view reason);

class Log {
 public:
  static constexpr std::size_t kDefaultRecentCount = 50;
  static constexpr const char* kFileName = "trackguard.log";

  explicit Log(std::size_t recentCount = kDefaultRecentCount);
  ~Log();
  Log(const Log&) = delete;
  Log& operator=(const Log&) = delete;

  // Lines written from now on also go to this file (opened lazily).
  void SetFile(std::filesystem::path file);
  const std::filesystem::path& File() const { return filePath_; }
  // Tests and tools that read lines through capture can silence stderr.
  void SetEchoToStderr(bool echo) { echoToStderr_ = echo; }

  void Write(LogLevel level, std::string_view message);
  void Info(std::string_view message) { Write(LogLevel::Info, message); }
  void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  void Error(std::string_view message) { Write(LogLevel::Error, message); }
  void Fault(std::string_view component, std::string_view entityPath, std::string_view operation,
             std::string_view reason) {
    Error(FormatFault(component, entityPath, operation, reason));
  }

  // The last lines as written (prefix included), oldest first.
  std::vector<std::string> RecentLines() const;

  // Capture keeps every line written after StartCapture, without the ring
  // buffer's limit; TakeCaptured hands over the lines kept so far.
  void StartCapture();
  std::vector<std::string> TakeCaptured();

 private:
  bool OpenFile();
  void Remember(std::string line);

  std::size_t recentCount_;
  std::vector<std::string> recent_;  // ring of at most recentCount_ lines
  std::size_t recentNext_ = 0;       // slot the next line goes to once full
  bool capturing_ = false;
  std::vector<std::string> captured_;
  bool echoToStderr_ = true;
  std::filesystem::path filePath_;
  std::FILE* file_ = nullptr;
  bool fileFailed_ = false;
};

}  // namespace tg
