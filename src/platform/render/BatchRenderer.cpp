/*
 * Uploads a batch's vertices into one buffer and issues a draw call per command. Create builds the
 * program, looks up its uniforms and records the vertex layout once; Draw refills the buffer on
 * each call. Draw leaves blending off and depth test and culling on, whatever they were before.
 */
#include "platform/render/BatchRenderer.h"

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/BuiltinShaders.h"
#include "platform/render/GlApi.h"
#include "platform/render/TextureBuffers.h"

namespace tg {

std::unique_ptr<BatchRenderer> BatchRenderer::Create() {
  auto program = ShaderProgram::Build("batch", kBatchVertexShader, kBatchFragmentShader);
  // Checked before any buffer or vertex array is generated, so a failed build leaves none behind.
  if (!program) return nullptr;
  std::unique_ptr<BatchRenderer> r(new BatchRenderer());
  r->screenSizeLoc_ = program->Uniform("uScreenSize");
  r->clipLoc_ = program->Uniform("uClip");
  r->textureLoc_ = program->Uniform("uTexture");
  r->program_ = std::move(program);
  // The shader multiplies by the texture, so a white texel lets plain quads keep their vertex
  // colour and use the same program.
  r->white_ = Texture::Solid(Color(1), "white");
  r->white_->pointFilter = true;  // one texel: the nearest is the cheapest to sample

  gl::GenVertexArrays(1, &r->vao_);
  gl::GenBuffers(1, &r->vbo_);
  gl::BindVertexArray(r->vao_);
  // Has to be bound before the attribute pointers are set: each records the buffer bound at that
  // moment, with a byte offset into it.
  gl::BindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  const GLsizei stride = sizeof(Vertex2D);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
  gl::EnableVertexAttribArray(2);
  // GL_TRUE scales the bytes to 0..1, so 255 arrives in the shader as 1.0.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
  gl::BindVertexArray(0);
  return r;
}

BatchRenderer::~BatchRenderer() {
  if (!gl::Available()) return;
  if (vbo_) gl::DeleteBuffers(1, &vbo_);
  if (vao_) gl::DeleteVertexArrays(1, &vao_);
}

void BatchRenderer::Draw(const Batch2D& batch, const Mat4& clip) {
  if (batch.Vertices().empty()) return;
  // At least one pixel each way, since the vertex shader divides by this size.
  Vec2 size = glm::max(batch.ScreenSize(), Vec2(1));
  gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  gl::Enable(GL_BLEND);
  // Alpha has its own source factor so that coverage adds up in the target: 0.5 over 0.5 gives
  // 0.75, where GL_SRC_ALPHA would give 0.5.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_->Use();
  gl::Uniform2f(screenSizeLoc_, size.x, size.y);
  gl::UniformMatrix4fv(clipLoc_, 1, GL_FALSE, glm::value_ptr(clip));
  gl::Uniform1i(textureLoc_, 0);
  gl::BindVertexArray(vao_);
  gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl::BufferData(GL_ARRAY_BUFFER, batch.Vertices().size() * sizeof(Vertex2D), batch.Vertices().data(),
                 GL_STREAM_DRAW);
  for (const Batch2D::Command& c : batch.Commands()) {
    TextureBuffers::Bind(c.texture ? *c.texture : *white_, 0);
    gl::DrawArrays(GL_TRIANGLES, static_cast<GLint>(c.firstVertex), static_cast<GLsizei>(c.vertexCount));
  }
  gl::BindVertexArray(0);
  gl::Disable(GL_BLEND);
  gl::Enable(GL_DEPTH_TEST);
  gl::Enable(GL_CULL_FACE);
}

}  // namespace tg
