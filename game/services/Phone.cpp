#include "game/services/Phone.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

void Phone::Reset() {
  sInitialized = false;
  sIsLandScape = true;
  sXScale = sYScale = 1;
  sScaledWidth = MAX;
  sScaledHeight = MIN;
  sDpiScale = 1;
  sIsLittlePhone = false;
}

void Phone::Init() {
  if (sInitialized) return;
  eng::Engine* engine = eng::Engine::Current();
  if (!engine) return;
  sInitialized = true;
  const eng::ScreenInfo& screen = engine->screen();
  sIsLittlePhone = screen.systemMemoryMB < LITTLE_SYSTEM_MEMORY_MB || screen.graphicsMemoryMB < LITTLE_GRAPHICS_MEMORY_MB;
  if (screen.width <= 0 || screen.height <= 0) {
    eng::Log::Warning("Screen size " + std::to_string(screen.width) + " x " + std::to_string(screen.height) +
                      " is unusable; the UI keeps its reference canvas.");
    return;
  }
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  sIsLandScape = screen.width > screen.height;
  float refW = sIsLandScape ? MAX : MIN;
  float refH = sIsLandScape ? MIN : MAX;
  sXScale = refW / w;
  sYScale = refH / h;
  const float aspect = sIsLandScape ? h / w : w / h;
  // Squarer than 16:9 grows the short side of the canvas, longer grows the long side.
  if (aspect > RATIO) {
    (sIsLandScape ? refH : refW) *= aspect / RATIO;
  } else {
    (sIsLandScape ? refW : refH) *= RATIO / aspect;
  }
  sScaledWidth = refW;
  sScaledHeight = refH;
  sDpiScale = screen.dpi > 0 ? 150.0f / screen.dpi : std::min(sXScale, sYScale);
}

}  // namespace game
