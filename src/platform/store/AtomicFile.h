// Replacing a file so that a crash at any moment leaves either the old or the
// new content, never a mix or a truncated file.
//
// The content goes to "<file>.tmp" in the same directory, is flushed to the
// disk, and the temporary file is then renamed over the target (an atomic
// step on POSIX file systems). A temporary file left by a crash is harmless:
// readers only open the target, and the next write reuses the name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tg {

// Writes all of `content` to the open descriptor, resuming after partial or
// interrupted writes; false with errno set on failure.
bool WriteAll(int fd, std::string_view content);

// The temporary name used while `file` is being replaced.
std::filesystem::path AtomicTempPath(const std::filesystem::path& file);

// False with `error` set (and no temporary file left) when any step fails;
// the target then still holds its previous content.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view content, std::string& error);

}  // namespace tg
