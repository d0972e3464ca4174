/*
 * Opens a hidden window and its context step by step, stopping at the first failure with SDL's
 * message. Each step that succeeds leaves its member set, and the destructor undoes just those, in
 * reverse order.
 */
#include "engine/app/OffscreenContext.h"

#include <SDL.h>

#include "engine/render/GraphicsDevice.h"

namespace eng {

void RequestGLES3Context() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

OffscreenContext::OffscreenContext(int width, int height) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      mError = SDL_GetError();
      return;
    }
  }
  mVideo = true;
  RequestGLES3Context();
  mWindow = SDL_CreateWindow("Dojo Flip", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!mWindow) {
    mError = SDL_GetError();
    return;
  }
  mContext = SDL_GL_CreateContext(mWindow);
  if (!mContext) {
    mError = SDL_GetError();
    return;
  }
  GraphicsDevice::ContextCreated();
}

OffscreenContext::~OffscreenContext() {
  if (mContext) {
    // Told before the context is deleted, and only if ContextCreated was called, so the two calls
    // pair up.
    GraphicsDevice::ContextLost();
    SDL_GL_DeleteContext(mContext);
  }
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace eng
