/*
 * Holds a picture's pixels in main memory, bottom row first, and fills them from an image file,
 * encoded bytes or a single colour. LoadPng reads a file and passes it to FromEncoded, which
 * decodes it and stores the result through SetPixels. Each accepted write raises version_, so that
 * a copy made earlier can be told to be stale.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/render/ColorBytes.h"
#include "platform/render/RenderLog.h"
#include "platform/render/TextureBuffers.h"

namespace tg {

// Sizes below 1 become 1, so there is at least one pixel. Every byte starts at 255, opaque white.
// The pixel count uses the clamped members, so pixels_ has to be declared after width_, height_
// and format_.
Texture::Texture(int width, int height, std::string n, PixelFormat format)
    : name(std::move(n)),
      width_(width < 1 ? 1 : width),
      height_(height < 1 ? 1 : height),
      format_(format),
      pixels_(static_cast<size_t>(width_) * height_ * PixelBytes(), 255) {}

// Copies the pixels and sampling settings but not buffers_, which has a single owner; the copy
// starts without any.
Texture::Texture(const Texture& o)
    : Object(o),
      name(o.name),
      pointFilter(o.pointFilter),
      repeat(o.repeat),
      width_(o.width_),
      height_(o.height_),
      format_(o.format_),
      pixels_(o.pixels_) {}

// Defined here, where TextureBuffers is a complete type, as deleting through the unique_ptr
// requires.
Texture::~Texture() = default;

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    RenderLog("texture '" + path + "' not found");
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromEncoded(bytes, path);
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::vector<uint8_t>& bytes, std::string n) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver four channels whatever the image holds, so the row size below
  // fits every input.
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h,
                                        &channels, 4);
  if (!data) {
    RenderLog("texture '" + n + "' is not a readable image: " + stbi_failure_reason());
    return nullptr;
  }
  // Textures keep row 0 at the bottom, as GL samples them. The rows are turned here rather than
  // through stb's flip-on-load switch, which is state shared with every other image reader.
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> rgba(row * h);
  // With h = 3, row 0 is taken from source row 2, row 1 from row 1 and row 2 from row 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(data + static_cast<size_t>(h - 1 - y) * row, row, rgba.data() + y * row);
  stbi_image_free(data);
  auto t = std::make_shared<Texture>(w, h, std::move(n));
  t->SetPixels(std::move(rgba));
  return t;
}

std::shared_ptr<Texture> Texture::Solid(Color c, std::string n) {
  auto t = std::make_shared<Texture>(1, 1, std::move(n));
  t->SetPixel(0, 0, c);
  return t;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color(0);
  // Pixels lie row by row: in a texture 4 wide, (2, 1) is pixel 1 * 4 + 2 = 6.
  const uint8_t* at = &pixels_[(static_cast<size_t>(y) * width_ + x) * PixelBytes()];
  if (format_ == PixelFormat::WhiteAlpha8) return Color(1, 1, 1, *at / 255.0f);
  return BytesColor(at);
}

void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto bytes = ColorBytes(c);
  uint8_t* at = &pixels_[(static_cast<size_t>(y) * width_ + x) * PixelBytes()];
  // This format stores alpha alone, so the colour's red, green and blue are dropped and read back
  // as white.
  if (format_ == PixelFormat::WhiteAlpha8)
    *at = bytes[3];
  else
    std::copy(bytes.begin(), bytes.end(), at);
  ++version_;
}

void Texture::SetPixels(std::vector<uint8_t> bytes) {
  // A wrong byte count leaves both pixels and version_ as they were, which keeps the index sums in
  // GetPixel and SetPixel within the array.
  if (bytes.size() != static_cast<size_t>(width_) * height_ * PixelBytes()) {
    RenderLog("texture '" + name + "': " + std::to_string(bytes.size()) + " bytes given for " +
              std::to_string(width_) + "x" + std::to_string(height_) + " pixels of " +
              std::to_string(PixelBytes()) + " bytes; ignored");
    return;
  }
  pixels_ = std::move(bytes);
  ++version_;
}

// Takes ownership and destroys the buffers held before; being const, it can attach them to a
// texture that is only being read.
void Texture::SetBuffers(std::unique_ptr<TextureBuffers> b) const { buffers_ = std::move(b); }

}  // namespace tg
