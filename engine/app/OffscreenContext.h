// An OpenGL ES 3.0 context without a visible window (a hidden SDL window, SDL's
// offscreen video driver when there is no display), for runs that render frames only
// to write them as pictures: screenshots of a headless scenario.
#pragma once
#include <string>

struct SDL_Window;

namespace eng {

// Asks SDL for the context every window of the game draws with: OpenGL ES 3.0 with a
// 24-bit depth buffer. Call before creating the window.
void RequestGLES3Context();

class OffscreenContext {
 public:
  OffscreenContext(int width, int height);
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;

  bool ok() const { return mContext != nullptr; }
  const std::string& error() const { return mError; }

 private:
  SDL_Window* mWindow = nullptr;
  void* mContext = nullptr;
  bool mVideo = false;
  std::string mError;
};

}  // namespace eng
