// A linked GL program built from the common subset of GLSL 3.30 core and
// GLSL ES 3.00: the version line (and precision) is chosen at run time, so
// the same sources serve desktop GL and GLES 3 / WebGL 2.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace tg {

class ShaderProgram {
 public:
  // nullptr (and the compiler's message in one log line) on failure.
  static std::unique_ptr<ShaderProgram> Build(const std::string& name, const char* vertexBody,
                                              const char* fragmentBody);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // Location of a uniform, cached; -1 when the program lacks it.
  int Uniform(const char* name);

 private:
  ShaderProgram() = default;
  unsigned program_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace tg
