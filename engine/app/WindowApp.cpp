/*
 * Runs the game in an SDL window, or renders it offscreen for a screenshot, and returns the
 * process's exit status. RunWindow brings up video, window, GL context and engine in that order
 * and takes them down in reverse, because the engine and the renderers must be gone before the
 * context is. After loading a scene it either hands over to RunCapture, which steps fixed frames,
 * or loops over events, real elapsed time, drawing and the buffer swap until something asks it to
 * stop.
 */
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/app/App.h"
#include "engine/app/ScenarioDriver.h"
#include "engine/app/OffscreenContext.h"
#include "engine/app/WindowInput.h"
#include "engine/audio/AudioBackendFactory.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UIRenderer.h"

namespace eng {
namespace {

// The space bar acts as this finger, pressing the same point a scenario's touch step would.
constexpr int kSpaceFinger = 1;

bool InitVideo() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) return true;
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  // A driver named in the environment was chosen on purpose, so its failure is reported and not
  // hidden by the offscreen fallback.
  if (driver && *driver) return false;
  Log::Warning(std::string("No display (") + SDL_GetError() + "): using SDL's offscreen video driver");
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0;
}

// --screenshot: frames of 1/60 s for `after` seconds, each rendered into an offscreen
// target of the asked size, then that target written as a PNG.
int RunCapture(Engine& engine, Renderer& renderer, const AppOptions& o) {
  RenderTexture target(o.width, o.height, 24);
  const unsigned fbo = target.Framebuffer();
  // In OpenGL, framebuffer 0 is the window's own, so it can't stand for an offscreen target.
  if (!fbo) {
    std::fprintf(stderr, "dojoflip: cannot create a %dx%d offscreen target\n", o.width, o.height);
    return 1;
  }
  // An `after` of 0.5 gives 30 frames; a negative one gives none. Game time comes from the frame
  // count and not the clock, so a slow machine captures the same moment.
  const long frames = std::max(0L, std::lround(o.after * 60.0f));
  for (long i = 0; i < frames; ++i) {
    engine.Frame(1.0f / 60.0f);
    renderer.Render(o.width, o.height, fbo);
  }
  // With no frames to step, the loaded scene is still drawn once so that the target has a picture
  // to write.
  if (frames == 0) renderer.Render(o.width, o.height, fbo);
  std::string error;
  if (!Screenshot::Write(target, o.screenshot, error)) {
    std::fprintf(stderr, "dojoflip: screenshot failed: %s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

void HoldOffScreenSaver(DesktopHost& host) {
  host.onKeepScreenOn = [] { SDL_DisableScreenSaver(); };
}

// Returns 0 on success, 2 when no resources are found, kExitSaveInUse when the preference store is
// in use, and 1 for other failures. Up to the engine, each early return undoes what was started
// before it.
int RunWindow(const AppOptions& o, const GameHooks& hooks) {
  std::string error;
  const std::vector<std::string> roots = ResourceRoots(o, error);
  if (roots.empty()) {
    Log::Error(error);
    return 2;
  }
  // SDL can turn touches into mouse events and mouse events into touches. Both are off, so that
  // one press doesn't arrive twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL would hold the screensaver off for any window; here the game asks for it
  // through its host (and SDL lets the screensaver back when the window closes).
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (!InitVideo()) {
    std::fprintf(stderr, "dojoflip: cannot start video: %s\n", SDL_GetError());
    return 1;
  }
  // Context attributes have to be set before the window is created, since SDL picks the window's
  // pixel format from them.
  RequestGLES3Context();
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  const bool capture = !o.screenshot.empty();
  // A screenshot draws offscreen: its window only holds the context.
  const Uint32 windowFlags =
      SDL_WINDOW_OPENGL | (capture ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Window* window = SDL_CreateWindow("Dojo Flip", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                        windowFlags);
  if (!window) {
    std::fprintf(stderr, "dojoflip: cannot open a window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_GLContext gl = SDL_GL_CreateContext(window);
  if (!gl) {
    std::fprintf(stderr, "dojoflip: cannot create an OpenGL ES 3.0 context: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  // A capture has no reason to wait for the display; a visible window is paced by its refresh.
  SDL_GL_SetSwapInterval(capture ? 0 : 1);
  GraphicsDevice::ContextCreated();

  EngineConfig config;
  // A screenshot leaves the player's saved progress alone unless told otherwise.
  config.prefsPath = capture ? o.prefs : (o.prefs.empty() ? Prefs::DefaultPath() : o.prefs);
  config.resourceRoots = roots;
  // Without a given seed each run gets a fresh one; pass a seed to repeat a run.
  config.seed = o.seedGiven ? o.seed : std::random_device{}();
  config.headless = false;
  // The engine's screen is the window's size in points, which the window manager
  // may have changed from the one asked for; the drawable may hold more pixels.
  int windowW = o.width, windowH = o.height;
  if (!capture) SDL_GetWindowSize(window, &windowW, &windowH);
  config.screenWidth = windowW;
  config.screenHeight = windowH;
  int status = 0;
  {
    // The inner block ends the lives of the engine and both renderers before the context is
    // deleted below, while their GL objects can still be released.
    Engine engine(config);
    // The mixer closes with the engine, before SDL_Quit below.
    engine.SetAudio(std::make_unique<AudioSystem>(CreateBestAudioBackend(false)));
    if (engine.prefs().status() == Prefs::Status::InUse) {
      const std::string text = SaveInUseText(config.prefsPath);
      std::fprintf(stderr, "dojoflip: %s\n", text.c_str());
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Dojo Flip", text.c_str(), window);
      // A non-zero status skips the scene load, the capture and the loop, yet still goes through
      // the full teardown.
      status = kExitSaveInUse;
    }
    auto host = std::make_unique<DesktopHost>(engine.prefs().FileBeside("analytics.jsonl"));
    if (o.host == "demo") host->state().demo = true;
    HoldOffScreenSaver(*host);
    // Ownership moves to the engine here and `host` becomes null, so it has to be configured
    // before this line.
    engine.SetHost(std::move(host));
    if (status == 0 && !engine.scenes().LoadNow(o.scene >= 0 ? o.scene : 0)) status = 1;
    Renderer renderer;
    UIRenderer uiRenderer(renderer);
    if (capture && status == 0) status = RunCapture(engine, renderer, o);

    WindowInput input(engine, windowW, windowH);
    bool running = status == 0 && !capture;
    bool fullscreen = false;
    bool spaceDown = false;
    Vec2 spacePos(0);
    // Started after the scene has loaded, so the load doesn't count in the first frame's delta.
    // The steady clock isn't moved by changes to the system time.
    auto last = std::chrono::steady_clock::now();
    double elapsed = 0;
    while (running) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        // WindowInput sees each event first; what it handles doesn't reach the switch.
        if (input.Handle(e)) continue;
        switch (e.type) {
          case SDL_QUIT:
            running = false;
            break;
          case SDL_KEYDOWN:
            // A held key sends repeats, which would flip fullscreen back and forth while F11 is
            // down.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F11) {
              fullscreen = !fullscreen;
              SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            } else if (e.key.keysym.sym == SDLK_SPACE && !spaceDown) {
              spaceDown = true;
              // Kept for the key-up, so the finger lifts where it landed even if the press area
              // moves or the scene changes in between.
              spacePos = ScenarioDriver::PressAreaPoint(engine);
              engine.input().QueueTouch({kSpaceFinger, TouchPhase::Began, spacePos});
            }
            break;
          case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_SPACE && spaceDown) {
              spaceDown = false;
              engine.input().QueueTouch({kSpaceFinger, TouchPhase::Ended, spacePos});
            }
            break;
          default:
            break;
        }
      }
      const auto now = std::chrono::steady_clock::now();
      const float dt = std::chrono::duration<float>(now - last).count();
      last = now;
      engine.Advance(dt);
      elapsed += dt;
      // A negative quitAfter means no limit. Clearing `running` doesn't cut the pass short: this
      // frame is still drawn and shown.
      if (engine.quitRequested() || (o.quitAfter >= 0 && elapsed >= o.quitAfter)) running = false;

      int w = 0, h = 0;
      // Rendering needs pixels, not points: on a display with a scale of 2, a window 400 points
      // wide has a drawable 800 pixels wide. Asked for on each frame because resizing or F11
      // changes it.
      SDL_GL_GetDrawableSize(window, &w, &h);
      renderer.Render(w, h);
      SDL_GL_SwapWindow(window);
      // Tested after the swap, so the time printed includes drawing the scene's first frame. A
      // negative value turns this off.
      if (o.quitOnScene >= 0 && engine.scenes().activeIndex() == o.quitOnScene) {
        // The frame is on screen once the driver has finished it.
        GraphicsDevice::Finish();
        const double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
        std::printf("scene %d on screen after %.3f s (wall clock %.6f)\n", o.quitOnScene, SecondsSinceStart(), wall);
        running = false;
      }
    }
    engine.Quit();
  }
  (void)hooks;
  // Told while the context still exists, just before it is deleted.
  GraphicsDevice::ContextLost();
  SDL_GL_DeleteContext(gl);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace eng
