#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/App.h"
#include "engine/host/DesktopHost.h"

namespace {

// The game asks its host to keep the screen on; the window's host holds off the
// desktop's screensaver for as long as SDL's video runs.
TEST(WindowAppTest, TheKeepScreenOnRequestHoldsOffTheScreensaver) {
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  SDL_EnableScreenSaver();
  eng::DesktopHost host;
  eng::HoldOffScreenSaver(host);
  host.CallVoid("internalShowAdsBanner", {});
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  host.CallVoid("keepScreenOn", {});
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  SDL_EnableScreenSaver();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
}

}  // namespace
