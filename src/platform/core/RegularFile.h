// Reading and writing files that must be ordinary files.
//
//   std::string text, why;
//   if (!ReadRegularFile(path, text, why)) log.Error(path.string() + ": cannot be read (" + why + ")");
//
// The file is opened without waiting: a FIFO, a device or a socket at the
// path is refused at once ("not a regular file") instead of blocking the
// start of the game until something writes to it (or, for writing, reads
// from it). The saved progress, the log, the service record and the data
// folder go through here.
#pragma once

#include <filesystem>
#include <string>

namespace tg {

// False with `reason` set ("No such file or directory", "not a regular
// file") when the file cannot be opened, is no regular file, or a read
// fails; `content` is then left empty.
bool ReadRegularFile(const std::filesystem::path& file, std::string& content, std::string& reason);

// Opens `file` for writing with `flags` added to O_WRONLY | O_CREAT |
// O_CLOEXEC (O_TRUNC, O_APPEND, O_EXCL...), mode 0644; -1 with `reason` set
// when it cannot be opened or is no regular file.
int OpenRegularFileForWriting(const std::filesystem::path& file, int flags, std::string& reason);

}  // namespace tg
