// Screen metrics: the UI canvas size in reference units, scale factors that turn
// screen drags into UI units, and the small-phone flag that switches off costly
// visuals. Computed once per run from the engine's screen and memory facts.
#pragma once
#include "engine/core/MathUtil.h"

namespace game {

class Phone {
 public:
  static constexpr int MAX = 1280;
  static constexpr int MIN = 720;
  static constexpr float RATIO = 0.5625f;
  // Below either size a device is a little phone.
  static constexpr int LITTLE_SYSTEM_MEMORY_MB = 800;
  static constexpr int LITTLE_GRAPHICS_MEMORY_MB = 100;

  // Only the first call has an effect.
  static void Init();
  // Back to the values before Init, so that the next Init computes again (tests).
  static void Reset();
  static bool initialized() { return sInitialized; }

  static bool IsLittlePhone() { return sIsLittlePhone; }
  static bool IsLandScape() { return sIsLandScape; }
  static float XScale() { return sXScale; }
  static float YScale() { return sYScale; }
  static float ScaledWidth() { return sScaledWidth; }
  static float ScaledHeight() { return sScaledHeight; }
  static float DpiScale() { return sDpiScale; }

  static eng::Vec2 ScaleVector2(const eng::Vec2& delta) { return {delta.x * sXScale, delta.y * sYScale}; }
  static eng::Vec2 ScaleVector2ByDpi(const eng::Vec2& delta) { return delta * sDpiScale; }

 private:
  static inline bool sInitialized = false;
  static inline bool sIsLandScape = true;
  static inline float sXScale = 1;
  static inline float sYScale = 1;
  static inline float sScaledWidth = MAX;
  static inline float sScaledHeight = MIN;
  static inline float sDpiScale = 1;
  static inline bool sIsLittlePhone = false;
};

}  // namespace game
