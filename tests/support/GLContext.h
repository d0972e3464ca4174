// An OpenGL ES 3.0 context for rendering tests: the engine's offscreen context (a
// hidden SDL window, the offscreen video driver when there is no display).
#pragma once
#include <string>

#include "engine/app/OffscreenContext.h"

namespace testsupport {

class GLContext : public eng::OffscreenContext {
 public:
  // The hidden window's size is the default framebuffer's.
  explicit GLContext(int width = 64, int height = 64) : eng::OffscreenContext(width, height) {}
};

}  // namespace testsupport

// Rendering tests skip, with the reason, only when no context can be made at all.
#define REQUIRE_GL(context)                                                      \
  if (!(context).ok()) {                                                         \
    GTEST_SKIP() << "No OpenGL ES 3.0 context could be created: " << (context).error(); \
  }
