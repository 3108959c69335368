// The GPU copy of a Texture, refreshed when the texture's version changes.
#pragma once

#include <cstdint>

namespace tg {

class Texture;

class TextureBuffers {
 public:
  ~TextureBuffers();
  TextureBuffers(const TextureBuffers&) = delete;
  TextureBuffers& operator=(const TextureBuffers&) = delete;

  // Binds the up-to-date copy of `texture` to texture unit `unit`; false
  // without a context.
  static bool Bind(const Texture& texture, int unit);

 private:
  TextureBuffers() = default;
  void Upload(const Texture& texture);

  unsigned name_ = 0;
  uint64_t version_ = 0;
};

}  // namespace tg
