// An OpenGL ES 3.0 context for rendering tests: a hidden SDL window (the offscreen
// video driver when there is no display) whose context the engine's renderer uses.
#pragma once
#include <string>

struct SDL_Window;

namespace testsupport {

class GLContext {
 public:
  // The hidden window's size is the default framebuffer's.
  explicit GLContext(int width = 64, int height = 64, const char* title = "test");
  ~GLContext();
  GLContext(const GLContext&) = delete;
  GLContext& operator=(const GLContext&) = delete;

  bool ok() const { return mContext != nullptr; }
  const std::string& error() const { return mError; }

 private:
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;
  std::string mError;
};

}  // namespace testsupport

// Rendering tests skip, with the reason, only when no context can be made at all.
#define REQUIRE_GL(context)                                                      \
  if (!(context).ok()) {                                                         \
    GTEST_SKIP() << "No OpenGL ES 3.0 context could be created: " << (context).error(); \
  }
