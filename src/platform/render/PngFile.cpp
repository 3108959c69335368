#include "platform/render/PngFile.h"

#include <stb_image_write.h>

#include "platform/render/RenderLog.h"

namespace tg {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width < 1 || height < 1 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    RenderLog("image for '" + path + "' has no pixels; not written");
    return false;
  }
  // Screenshots are large (4x the screen); light compression keeps F12 quick.
  stbi_write_png_compression_level = 2;
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    RenderLog("cannot write '" + path + "'");
    return false;
  }
  return true;
}

}  // namespace tg
