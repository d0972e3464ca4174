/*
 * Reads the Clock of the current engine, which must exist before any accessor is called. During a
 * fixed step, game time and delta come from the fixed clock, while the unscaled values do not
 * switch.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace eng {
namespace {
Clock& C() { return Engine::Current()->clock(); }
}  // namespace

float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return C().inFixedStep ? C().fixedDeltaTime : C().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(C().unscaledTime); }
float Time::unscaledDeltaTime() { return C().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return C().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(C().fixedTime); }
float Time::timeScale() { return C().timeScale; }
// A negative scale is stored as 0: -0.5 becomes 0, while 2 stays 2.
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return C().frameCount; }
float Time::realtimeSinceStartup() { return static_cast<float>(C().realtimeSinceStartup); }
bool Time::inFixedTimeStep() { return C().inFixedStep; }

}  // namespace eng
