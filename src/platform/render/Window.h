// The game window and its OpenGL context (GLFW 3).
//
// Portrait 540 x 960 by default and resizable, titled and classed
// "Trackguard" (the class is what desktop entries match the window by); the
// app opens it unless it runs headless, and `Open` returns nullptr (one log line) when there is no
// display, so the game goes on headless. It asks for OpenGL 3.3 core and
// falls back to OpenGL ES 3.0; either way the GL entry points are loaded
// (gl::Load) before `Open` returns. Input reads its devices through
// `Handle()`.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct GLFWwindow;

namespace tg {

struct WindowDef {
  int width = 540;
  int height = 960;
  std::string title = "Trackguard";
  bool resizable = true;
  bool vsync = true;
};

class Window {
 public:
  static std::unique_ptr<Window> Open(const WindowDef& def = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GLFWwindow* Handle() const { return window_; }
  bool IsEs() const { return es_; }

  // Drawable size in pixels (follows resizes).
  int Width() const;
  int Height() const;
  void SetSize(int width, int height);
  // The title bar's and the task switcher's picture, from PNG files of
  // several sizes (the system picks the nearest); an unreadable file is
  // logged and left out.
  void SetIcon(const std::vector<std::string>& pngFiles);

  bool ShouldClose() const;
  void RequestClose();
  void PollEvents();
  void SwapBuffers();

 private:
  Window() = default;
  GLFWwindow* window_ = nullptr;
  bool es_ = false;
};

}  // namespace tg
