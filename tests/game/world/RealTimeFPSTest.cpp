/*
 * Tests a frame rate label that counts frames over real seconds, and the unscaled clock beside it.
 * Frames are run with a chosen length, so no real waiting is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"
#include "game/world/RealTime.h"
#include "game/world/RealTimeFPS.h"
#include "tests/game/world/WorldScene.h"

namespace {

TEST(RealTimeFPSTest, ShowsTheRealFrameRateOnceASecond) {
  struct Case {
    float frameLength, timeScale;
    const char* text;
  };
  const Case cases[] = {
      {1.0f / 60, 1, "FPS: 60"},
      {1.0f / 30, 1, "FPS: 30"},
      {1.0f / 60, 0, "FPS: 60"},  // a paused game still draws frames
      {0.4f, 1, "FPS: 3"},        // 2.5 rounds up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    testsupport::WorldScene world;
    world.Start();
    eng::Node* n = world.Build(R"({"name": "Fps", "components": [{"type": "Label", "text": "FPS"},
        {"type": "RealTimeFPS"}]})");
    auto* label = n->GetComponent<eng::Label>();
    eng::Time::SetTimeScale(c.timeScale);
    const int perSecond = static_cast<int>(1.0f / c.frameLength + 0.5f);
    // Stops just short of a second, then goes past it. At 1/60 that is 59 frames and then 3 more;
    // at 0.4 s it is 2 frames, or 0.8 s, and the third, at 1.2 s, gives 3 / 1.2 = 2.5, shown as 3.
    world.Frames(perSecond > 2 ? perSecond - 1 : 1, c.frameLength);
    EXPECT_EQ(label->text(), "FPS");  // nothing before the first second is up
    world.Frames(perSecond > 2 ? 3 : 2, c.frameLength);
    EXPECT_EQ(label->text(), c.text);
  }
}

TEST(RealTimeFPSTest, RealTimeIgnoresTheTimeScale) {
  testsupport::WorldScene world;
  world.Start();
  eng::Time::SetTimeScale(0);
  world.Frames(6, 0.05f);
  // Six frames of 0.05 s add up to 0.3 s of real time, while the scaled clock stays at 0.
  EXPECT_NEAR(game::RealTime::time(), 0.3f, 1e-5f);
  EXPECT_FLOAT_EQ(game::RealTime::deltaTime(), 0.05f);
  EXPECT_EQ(eng::Time::time(), 0);
}

}  // namespace
