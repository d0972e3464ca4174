/*
 * Checks how real frame time turns into game time, fixed steps and frame counts. Frame takes one
 * frame as given, up to a clamp, while Advance may split a long drawn frame into several steady
 * ones. Time is read through static functions, so the tests take a reading after a warm-up frame
 * and compare differences, or include that frame in the expected total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

// Counts fixed steps and keeps the delta the clock showed during the latest one, which inside
// FixedUpdate is the fixed step of 0.02 s and not the frame's length.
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
  // Drops steps made during the warm-up frame, so that the count belongs to the scaled frames
  // alone.
  counter->steps = 0;
  Time::SetTimeScale(GetParam().scale);
  fx.Frames(GetParam().frames);
  EXPECT_EQ(counter->steps, GetParam().expectedSteps);
  // At scale 0 no step runs and the recorded delta keeps its initial 0, so there is nothing to
  // compare.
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
  // The sum is 0.2667 s, which holds 13 whole steps of 0.02 s; the warm-up frame's time still
  // counts towards them.
  EXPECT_EQ(counter->steps, 13);  // (1/60 + 0.25) / 0.02
  EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f, 1e-6);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f + 1.0f / 60, 1e-5);
}

// Advance: one drawn frame of real time. At an ordinary rate it is one frame of that
// length; a longer one is played as 1/60 s frames, the remainder kept for the next
// drawn frame and dropped when the rate is ordinary again; the catch-up clamp bounds
// what one drawn frame adds.
struct AdvanceCase {
  const char* name;
  std::vector<float> drawn;
  long frames;
  double gameTime;
};

class AdvanceTest : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(AdvanceTest, DrawnFramesBecomeSteadyFramesWhenLong) {
  testsupport::EngineFixture fx;
  fx.Start();
  fx.Frames(1);
  const long frames = Time::frameCount();
  const double time = Time::timeAsDouble();
  for (float d : GetParam().drawn) fx.engine->Advance(d);
  EXPECT_EQ(Time::frameCount() - frames, GetParam().frames);
  EXPECT_NEAR(Time::timeAsDouble() - time, GetParam().gameTime, 1e-5);
}

// RemainderCarried: 0.025 s gives one frame and leaves 0.0083 s, and with the next 0.025 s that
// makes two more, three in all. In the dropped case 0.03 s gives one frame, and the 0.0133 s left
// over is lost when an ordinary frame follows. A negative time still counts as one frame, of no
// length.
INSTANTIATE_TEST_SUITE_P(
    Rates, AdvanceTest,
    ::testing::Values(AdvanceCase{"Ordinary", {1 / 60.0f, 1 / 60.0f, 1 / 60.0f}, 3, 0.05},
                      AdvanceCase{"Fast", {1 / 144.0f, 1 / 144.0f}, 2, 2 / 144.0},
                      AdvanceCase{"TenASecond", {0.1f}, 6, 0.1},
                      AdvanceCase{"RemainderCarried", {0.025f, 0.025f}, 3, 0.05},
                      AdvanceCase{"RemainderDroppedAtAnOrdinaryRate", {0.03f, 1 / 60.0f}, 2, 2 / 60.0},
                      AdvanceCase{"ClampedToAQuarterSecond", {1.0f}, 15, 0.25},
                      AdvanceCase{"NegativeIsNothing", {-1.0f}, 1, 0.0}),
    [](const ::testing::TestParamInfo<AdvanceCase>& info) { return std::string(info.param.name); });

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
