/*
 * Holds the function pointers behind the gl:: calls, all generated from the one list
 * TG_GL_FUNCTIONS. Loading is all or nothing: the first missing name resets every pointer, so
 * Available reports true only with a full set.
 */
#include "platform/render/GlApi.h"

#include "platform/render/RenderLog.h"

namespace tg::gl {

#define TG_GL_DEFINE(type, name) type name = nullptr;
TG_GL_FUNCTIONS(TG_GL_DEFINE)
#undef TG_GL_DEFINE

namespace {
bool loaded = false;
bool esContext = false;
}  // namespace

bool Load(ProcLookup lookup, bool es) {
// The return inside the macro leaves Load itself, before loaded is set.
#define TG_GL_LOAD(type, name)                                       \
  name = reinterpret_cast<type>(lookup("gl" #name));                 \
  if (!name) {                                                       \
    RenderLog("OpenGL function gl" #name " is missing; drawing disabled"); \
    Unload();                                                        \
    return false;                                                    \
  }
  TG_GL_FUNCTIONS(TG_GL_LOAD)
#undef TG_GL_LOAD
  loaded = true;
  esContext = es;
  return true;
}

void Unload() {
#define TG_GL_RESET(type, name) name = nullptr;
  TG_GL_FUNCTIONS(TG_GL_RESET)
#undef TG_GL_RESET
  loaded = false;
}

bool Available() { return loaded; }

// Follows the es flag of the last successful Load; before one, it gives the desktop header.
const char* ShaderHeader() {
  return esContext ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                   : "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

}  // namespace tg::gl
