// RGBA8 images on the CPU side, from PNG files or drawn in code.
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

class Texture : public Object, public Resource {
 public:
  Texture(int width, int height, std::string name = "");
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
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
  // Whole image, width x height x 4 bytes, bottom row first.
  void SetPixels(std::vector<uint8_t> rgba);

  uint64_t Version() const { return version_; }
  TextureBuffers* Buffers() const { return buffers_.get(); }
  void SetBuffers(std::unique_ptr<TextureBuffers> b) const;

 private:
  int width_;
  int height_;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  mutable std::unique_ptr<TextureBuffers> buffers_;
};

}  // namespace tg
