/*
 * Turns a vertex and a fragment source into a linked GL program and remembers its uniform
 * locations. Build compiles both stages, links them and hands out an object only when every step
 * succeeded, so Use and Uniform work on a linked program.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/RenderLog.h"

namespace tg {

namespace {

unsigned Compile(const std::string& name, GLenum stage, const char* body) {
  // GLSL wants the version line before any other code, so the common header goes in as the first
  // string.
  const char* parts[] = {gl::ShaderHeader(), body};
  unsigned s = gl::CreateShader(stage);
  gl::ShaderSource(s, 2, parts, nullptr);
  gl::CompileShader(s);
  GLint ok = 0;
  gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096, 0);
    gl::GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
    RenderLog("shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
              ") does not compile: " + log.data());
    gl::DeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::string& name, const char* vertexBody,
                                                    const char* fragmentBody) {
  if (!gl::Available()) return nullptr;
  unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  // The fragment stage is tried only after the vertex stage compiled, so a failure logs one
  // message and leaves at most vs to delete.
  unsigned fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody) : 0;
  if (!fs) {
    if (vs) gl::DeleteShader(vs);
    return nullptr;
  }
  std::unique_ptr<ShaderProgram> p(new ShaderProgram());
  p->program_ = gl::CreateProgram();
  gl::AttachShader(p->program_, vs);
  gl::AttachShader(p->program_, fs);
  gl::LinkProgram(p->program_);
  // An attached shader is merely marked for deletion and lives until its program goes, so this is
  // right before the link result is known.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(p->program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::vector<char> log(4096, 0);
    gl::GetProgramInfoLog(p->program_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    RenderLog("shader '" + name + "' does not link: " + log.data());
    // Dropping p runs the destructor, which deletes the program that did not link.
    return nullptr;
  }
  return p;
}

ShaderProgram::~ShaderProgram() {
  if (gl::Available() && program_) gl::DeleteProgram(program_);
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

int ShaderProgram::Uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  int loc = gl::GetUniformLocation(program_, name);
  // A location of -1 is stored too, so a missing uniform is asked for once.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace tg
