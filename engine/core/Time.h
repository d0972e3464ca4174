// The engine clocks: scaled game time, unscaled time, the fixed physics step of
// 0.02 s and the time scale. Read through the static accessors of `Time`.
#pragma once

namespace eng {

struct Clock {
  double time = 0;           // scaled game time
  double unscaledTime = 0;
  double fixedTime = 0;      // time of the last fixed step
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 0.25f;  // catch-up clamp per frame
  long frameCount = 0;
  bool inFixedStep = false;
  double realtimeSinceStartup = 0;
};

class Time {
 public:
  // Inside a fixed step `time` is the step's time and `deltaTime` the step length.
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
  static float realtimeSinceStartup();
  static bool inFixedTimeStep();
};

}  // namespace eng
