/*
 * Opens the game window through GLFW and wraps its context, size, icon and event calls. Open
 * starts GLFW, tries desktop OpenGL and then OpenGL ES, makes the context current and loads the GL
 * functions; a failure on the way yields nullptr. GLFW's last error text is kept in a static
 * string, which the log lines of Open read.
 */
#include "platform/render/Window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <string>

#include "platform/render/GlApi.h"
#include "platform/render/RenderLog.h"
#include "platform/render/Texture.h"

namespace tg {

namespace {

void* Lookup(const char* name) { return reinterpret_cast<void*>(glfwGetProcAddress(name)); }

// GLFW's reason for the last failure, for the one log line.
std::string& LastError() {
  static std::string error;
  return error;
}

// Copies the text, since GLFW's string need not outlive the callback.
void RecordError(int, const char* description) { LastError() = description ? description : ""; }

// GLFW is set up once per process and shut down at exit: starting it again
// after a shutdown does not reliably reconnect to the X server.
bool StartGlfw() {
  // The static's initializer runs once, so a failed start is remembered too and later calls return
  // false without trying again.
  static const bool started = [] {
    // Set before glfwInit, so that the reason for a failed start is recorded as well.
    glfwSetErrorCallback(&RecordError);
    if (!glfwInit()) return false;
    std::atexit(&glfwTerminate);
    return true;
  }();
  return started;
}

#ifdef __EMSCRIPTEN__
// The browser's WebGL 2 is OpenGL ES 3.0 (GLSL ES 3.00 shaders).
constexpr bool kOnlyEs = true;
#else
constexpr bool kOnlyEs = false;
#endif

GLFWwindow* TryCreate(const WindowDef& def, bool es) {
  // Hints persist between calls; without this reset the core profile hints of the desktop attempt
  // would still apply to the ES attempt.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_RESIZABLE, def.resizable ? GLFW_TRUE : GLFW_FALSE);
#ifdef GLFW_X11_CLASS_NAME  // not in the browser's GLFW
  glfwWindowHintString(GLFW_X11_CLASS_NAME, def.title.c_str());
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "trackguard");
#endif
  if (es) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  } else {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  }
  return glfwCreateWindow(def.width, def.height, def.title.c_str(), nullptr, nullptr);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowDef& def) {
  if (!StartGlfw()) {
    RenderLog("no display (" + LastError() + "): running without a window");
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  w->window_ = kOnlyEs ? nullptr : TryCreate(def, false);
  if (!w->window_) {
    w->window_ = TryCreate(def, true);
    w->es_ = true;
  }
  if (!w->window_) {
    RenderLog("no OpenGL 3.3 or OpenGL ES 3.0 context (" + LastError() + "): running without a window");
    return nullptr;
  }
  // Setting the swap interval and looking up GL functions both need a current context, so this
  // comes before them.
  glfwMakeContextCurrent(w->window_);
  glfwSwapInterval(def.vsync ? 1 : 0);
  if (!gl::Load(&Lookup, w->es_)) return nullptr;  // the destructor closes the window
  return w;
}

Window::~Window() {
  // Unloads while the context still exists. The window is null here when both attempts in Open
  // failed.
  gl::Unload();
  if (window_) glfwDestroyWindow(window_);
}

// Asks for the framebuffer, not the window: at a display scale of 2, a window 540 units wide can
// report 1080 pixels.
int Window::Width() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int Window::Height() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

// Takes screen coordinates, which can differ from the pixels that Width and Height report.
void Window::SetSize(int width, int height) { glfwSetWindowSize(window_, width, height); }

void Window::SetIcon(const std::vector<std::string>& pngFiles) {
  std::vector<std::vector<unsigned char>> rows;  // top row first, as GLFW wants them
  std::vector<GLFWimage> images;
  for (const std::string& file : pngFiles) {
    const std::shared_ptr<Texture> picture = Texture::LoadPng(file);
    if (!picture) continue;
    const std::size_t rowBytes = static_cast<std::size_t>(picture->Width()) * 4;
    std::vector<unsigned char>& pixels = rows.emplace_back();
    // Texture rows run bottom first, so copying starts at the last one: for a 32 x 32 picture, row
    // 31 at byte 31 * 128 = 3968.
    for (int y = picture->Height() - 1; y >= 0; --y) {
      const auto row = picture->Pixels().begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
      pixels.insert(pixels.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    images.push_back({picture->Width(), picture->Height(), nullptr});
  }
  // Pointers are filled in once rows has stopped growing. A skipped file adds to neither list, so
  // the indices match.
  for (std::size_t i = 0; i < images.size(); ++i) images[i].pixels = rows[i].data();
  // GLFW copies the pixels during the call, so the local rows may go afterwards. A count of zero
  // would restore the default icon, hence the check.
  if (!images.empty()) glfwSetWindowIcon(window_, static_cast<int>(images.size()), images.data());
}

bool Window::ShouldClose() const { return glfwWindowShouldClose(window_); }

void Window::RequestClose() { glfwSetWindowShouldClose(window_, GLFW_TRUE); }

void Window::PollEvents() { glfwPollEvents(); }

void Window::SwapBuffers() { glfwSwapBuffers(window_); }

}  // namespace tg
