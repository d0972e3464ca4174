#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class StepCounter : public Component {
 public:
  void FixedUpdate() override {
    ++steps;
    lastFixedDelta = Time::deltaTime();
  }
  int steps = 0;
  float lastFixedDelta = 0;
};

struct ScaleCase {
  float scale;
  int frames;
  int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FixedStepTest, StepsPerFrameFollowTheTimeScale) {
  testsupport::EngineFixture fx;
  fx.Start();
  auto* counter = Node::Create("c")->AddComponent<StepCounter>();
  fx.Frames(1);  // starts the component
  counter->steps = 0;
  Time::SetTimeScale(GetParam().scale);
  fx.Frames(GetParam().frames);
  EXPECT_EQ(counter->steps, GetParam().expectedSteps);
  if (counter->steps > 0) {
    EXPECT_FLOAT_EQ(counter->lastFixedDelta, 0.02f);
  }
}

// 60 frames of 1/60 s: one second of real time.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(ScaleCase{0.0f, 60, 0}, ScaleCase{0.5f, 60, 25}, ScaleCase{1.0f, 60, 50},
                                           ScaleCase{2.0f, 60, 100}));

TEST(TimeTest, LongFrameIsClampedForTheGameClockButNotTheRealOne) {
  testsupport::EngineFixture fx;
  fx.Start();
  auto* counter = Node::Create("c")->AddComponent<StepCounter>();
  fx.Frames(1);
  const float before = Time::time();
  counter->steps = 0;
  fx.engine->Frame(1.0f);
  EXPECT_NEAR(Time::time() - before, 0.25f, 1e-5);
  EXPECT_EQ(counter->steps, 13);  // (1/60 + 0.25) / 0.02
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f + 1.0f / 60, 1e-5);
}

TEST(TimeTest, UnscaledClockRunsAtTimeScaleZero) {
  testsupport::EngineFixture fx;
  fx.Start();
  fx.Frames(6);
  Time::SetTimeScale(0);
  const float t = Time::time();
  fx.Frames(30);
  EXPECT_FLOAT_EQ(Time::time(), t);
  EXPECT_NEAR(Time::unscaledTime(), 36.0f / 60, 1e-4);
  EXPECT_EQ(Time::frameCount(), 36);
}

}  // namespace
