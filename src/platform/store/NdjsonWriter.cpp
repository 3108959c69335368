#include "platform/store/NdjsonWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"
#include "platform/store/AtomicFile.h"

namespace tg {

NdjsonWriter::NdjsonWriter(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) {}

NdjsonWriter::~NdjsonWriter() {
  if (fd_ >= 0) ::close(fd_);
}

bool NdjsonWriter::Open() {
  if (fd_ >= 0) return true;
  if (failed_) return false;
  std::string reason;
  fd_ = OpenRegularFileForWriting(file_, O_APPEND, reason);
  if (fd_ >= 0) return true;
  failed_ = true;
  log_.Error("cannot open " + file_.string() + " for appending: " + reason);
  return false;
}

bool NdjsonWriter::Append(const nlohmann::json& object) {
  if (!object.is_object()) {
    log_.Error("not appended to " + file_.filename().string() + ": a line must be a JSON object, got " +
               object.type_name());
    return false;
  }
  if (!Open()) return false;
  // With O_APPEND every write lands at the end of the file, after any line
  // written meanwhile by another run.
  // Invalid UTF-8 in a string is replaced rather than refused.
  const std::string line = object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (WriteAll(fd_, line)) return true;
  const int error = errno;
  log_.Error("cannot append to " + file_.string() + ": " + std::strerror(error));
  return false;
}

}  // namespace tg
