// Screen metrics: the UI canvas size in reference units, scale factors that turn
// screen drags into UI units, and the small-phone flag that switches off costly
// visuals. Computed once per engine run from its screen and memory facts.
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

  // Only the first call of a run has an effect; with no engine it does nothing.
  static void Init();
  static bool initialized();

  // Before Init (and with no engine) these give the defaults: a 1280 x 720 landscape
  // canvas, scales of 1, not a little phone.
  static bool IsLittlePhone();
  static bool IsLandScape();
  static float XScale();
  static float YScale();
  static float ScaledWidth();
  static float ScaledHeight();
  static float DpiScale();

  static eng::Vec2 ScaleVector2(const eng::Vec2& delta) { return {delta.x * XScale(), delta.y * YScale()}; }
  static eng::Vec2 ScaleVector2ByDpi(const eng::Vec2& delta) { return delta * DpiScale(); }

  // The metrics of one run.
  struct Metrics {
    bool initialized = false;
    bool isLandScape = true;
    float xScale = 1;
    float yScale = 1;
    float scaledWidth = MAX;
    float scaledHeight = MIN;
    float dpiScale = 1;
    bool isLittlePhone = false;
  };

 private:
  // This run's metrics, or the defaults when Init has not run or no engine runs.
  static const Metrics& Current();
};

}  // namespace game
