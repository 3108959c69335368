// Images on the CPU side, from PNG files or drawn in code: RGBA8, or one
// byte of coverage a pixel for images that are white throughout (the font
// atlases), which read and draw as white with that alpha at a quarter of
// the memory.
//
// Materials, sprites and the font atlas reference textures; the pixels stay
// readable without a display (tests check them), and the GPU copy is made
// lazily by the renderer after each change. Rows are stored bottom row first,
// the way texture coordinates count (v = 0 at the bottom).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/scene/TypeInfo.h"

namespace tg {

class TextureBuffers;

enum class PixelFormat {
  Rgba8,       // red, green, blue, alpha
  WhiteAlpha8  // alpha alone; red, green and blue are 1
};

class Texture : public Object, public Resource {
 public:
  // Opaque white.
  Texture(int width, int height, std::string name = "", PixelFormat format = PixelFormat::Rgba8);
  Texture(const Texture& other);
  ~Texture() override;

  // nullptr (and one log line) when the file is missing or not an image.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  static std::shared_ptr<Texture> FromEncoded(const std::vector<uint8_t>& bytes, std::string name);
  // 1 x 1 of one colour; the renderer uses a white one for untextured draws.
  static std::shared_ptr<Texture> Solid(Color c, std::string name = "");

  std::string name;
  // Nearest-neighbour sampling for pixel art; smooth (linear, mipmapped) otherwise.
  bool pointFilter = false;
  // Repeat outside 0..1 (scrolling textures) or clamp (sprites, glyphs).
  bool repeat = true;

  int Width() const { return width_; }
  int Height() const { return height_; }
  PixelFormat Format() const { return format_; }
  // Bytes a pixel: 4, or 1 for WhiteAlpha8.
  int PixelBytes() const { return format_ == PixelFormat::Rgba8 ? 4 : 1; }
  // Width x height x PixelBytes() bytes, bottom row first.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  // A WhiteAlpha8 texture keeps only the alpha of `c`.
  void SetPixel(int x, int y, Color c);
  // Whole image in the texture's format, bottom row first.
  void SetPixels(std::vector<uint8_t> bytes);

  uint64_t Version() const { return version_; }
  TextureBuffers* Buffers() const { return buffers_.get(); }
  void SetBuffers(std::unique_ptr<TextureBuffers> b) const;

 private:
  int width_;
  int height_;
  PixelFormat format_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::unique_ptr<TextureBuffers> buffers_;
};

}  // namespace tg
