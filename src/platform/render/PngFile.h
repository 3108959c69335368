// Writing RGBA images as PNG files (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tg {

// `rgba` is width x height x 4 bytes, top row first. False (logged) when
// the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace tg
