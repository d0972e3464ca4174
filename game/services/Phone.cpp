/*
 * Works out a run's screen metrics once in Init and keeps them in the engine's local data, where
 * the getters look them up on each call. The canvas starts as 1280 x 720, turned to match the
 * screen, and then one side grows to fit the screen's shape.
 */
#include "game/services/Phone.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/core/CurrentLocal.h"

namespace game {
namespace {
const Phone::Metrics DEFAULTS{};
}  // namespace

const Phone::Metrics& Phone::Current() {
  const Metrics* m = FindCurrentLocal<Metrics>();
  return m ? *m : DEFAULTS;
}

bool Phone::initialized() { return Current().initialized; }
bool Phone::IsLittlePhone() { return Current().isLittlePhone; }
bool Phone::IsLandScape() { return Current().isLandScape; }
float Phone::XScale() { return Current().xScale; }
float Phone::YScale() { return Current().yScale; }
float Phone::ScaledWidth() { return Current().scaledWidth; }
float Phone::ScaledHeight() { return Current().scaledHeight; }
float Phone::DpiScale() { return Current().dpiScale; }

void Phone::Init() {
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return;
  Metrics& m = engine->local<Metrics>();
  if (m.initialized) return;
  // Set before the size check, so an unusable screen is warned about only once.
  m.initialized = true;
  const eng::ScreenInfo& screen = engine->screen();
  m.isLittlePhone =
      screen.systemMemoryMB < LITTLE_SYSTEM_MEMORY_MB || screen.graphicsMemoryMB < LITTLE_GRAPHICS_MEMORY_MB;
  if (screen.width <= 0 || screen.height <= 0) {
    eng::Log::Warning("Screen size " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                      " is unusable; the UI keeps its reference canvas.");
    return;
  }
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  m.isLandScape = screen.width > screen.height;
  float refW = m.isLandScape ? MAX : MIN;
  float refH = m.isLandScape ? MIN : MAX;
  // Uses the reference size before a side grows: a landscape screen 1920 wide gives 1280 / 1920,
  // about 0.67.
  m.xScale = refW / w;
  m.yScale = refH / h;
  // Short side over long side in both orientations. For 2400 x 1080 it is 0.45, so the long side
  // becomes 1280 * 0.5625 / 0.45 = 1600; for 2048 x 1536 it is 0.75 and the short side becomes
  // 960.
  const float aspect = m.isLandScape ? h / w : w / h;
  // Squarer than 16:9 grows the short side of the canvas, longer grows the long side.
  if (aspect > RATIO) {
    (m.isLandScape ? refH : refW) *= aspect / RATIO;
  } else {
    (m.isLandScape ? refW : refH) *= RATIO / aspect;
  }
  m.scaledWidth = refW;
  m.scaledHeight = refH;
  m.dpiScale = screen.dpi > 0 ? 150.0f / screen.dpi : std::min(m.xScale, m.yScale);
}

}  // namespace game
