/*
 * Schedules two captureless logging callbacks at start; the repeat count, -1 or 4, decides how
 * long each runs.
 */
#include "game/devtools/TestInvoke.h"

#include "engine/core/Log.h"
#include "game/services/Tools.h"

namespace game {

ENG_REGISTER(TestInvoke)

void TestInvoke::Start() {
  Tools::RepeatCall([] { eng::Log::Info("test1"); }, 1.0f, 1.0f, -1, false);
  Tools::RepeatCall([] { eng::Log::Info("test2"); }, 1.0f, 1.0f, 4, false);
}

}  // namespace game
