/*
 * Keeps a GPU texture in step with a Texture's pixels and binds it for drawing. Bind creates the
 * buffers object on first use, stores it in the texture and calls Upload when the two version
 * numbers differ. Upload then sends the pixels in the texture's format and sets wrapping and
 * filtering.
 */
#include "platform/render/TextureBuffers.h"

#include <memory>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/Texture.h"

namespace tg {

TextureBuffers::~TextureBuffers() {
  if (gl::Available() && name_) gl::DeleteTextures(1, &name_);
}

bool TextureBuffers::Bind(const Texture& texture, int unit) {
  if (!gl::Available()) return false;
  TextureBuffers* b = texture.Buffers();
  if (!b) {
    // The constructor is private, so make_unique can't reach it.
    texture.SetBuffers(std::unique_ptr<TextureBuffers>(new TextureBuffers()));
    b = texture.Buffers();
  }
  // The unit is chosen before Upload, because Upload also binds the texture and would otherwise
  // replace the one on another unit.
  gl::ActiveTexture(GL_TEXTURE0 + unit);
  // A new object has version 0 and a new Texture version 1, so the first bind uploads.
  if (b->version_ != texture.Version()) b->Upload(texture);
  gl::BindTexture(GL_TEXTURE_2D, b->name_);
  return true;
}

namespace {

void UploadRgba(const Texture& t, const uint8_t* rgba) {
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

#ifdef __EMSCRIPTEN__
// WebGL 2 has no texture swizzles: the browser gets the white pixels spelled
// out, for the time of the upload.
void UploadWhiteAlpha(const Texture& t) {
  const std::vector<uint8_t>& alpha = t.Pixels();
  std::vector<uint8_t> rgba(alpha.size() * 4, 255);
  for (size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  UploadRgba(t, rgba.data());
}
#else
// One channel on the GPU too, read by the shaders as (1, 1, 1, alpha).
void UploadWhiteAlpha(const Texture& t) {
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, t.Width(), t.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 t.Pixels().data());
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
}
#endif

}  // namespace

void TextureBuffers::Upload(const Texture& t) {
  if (!name_) gl::GenTextures(1, &name_);
  version_ = t.Version();
  gl::BindTexture(GL_TEXTURE_2D, name_);
  // The default alignment of 4 would expect a one-byte-a-pixel row 5 pixels wide to fill 8 bytes.
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (t.Format() == PixelFormat::WhiteAlpha8)
    UploadWhiteAlpha(t);
  else
    UploadRgba(t, t.Pixels().data());
  const GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (t.pointFilter) {
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  } else {
    // Mipmaps are derived from level 0, so this follows the pixel upload.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
}

}  // namespace tg
