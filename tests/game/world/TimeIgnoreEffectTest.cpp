/*
 * Checks an effect that can run its emitters in real time while the game is paused, or let them
 * follow game time. The tests share a parent emitter and a child emitter and step frames of 0.1 s,
 * so counts follow from rate times elapsed time: 0.5 s gives 5 particles at rate 10 and 10 at rate
 * 20. A test that needs game time to move sets the scale back to 1 itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/TimeIgnoreEffect.h"
#include "tests/game/world/WorldScene.h"

namespace {

// An effect with a child emitter, in a game paused at time scale 0.
class TimeIgnoreEffectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.Start();
    eng::Node* n = world.Build(R"({"name": "Effect", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 10, "startLifetime": 5, "duration": 5},
        {"type": "TimeIgnoreEffect"}],
      "children": [{"name": "Sparks", "components": [
        {"type": "ParticleSystem", "playOnAwake": false, "rateOverTime": 20, "startLifetime": 5, "duration": 5}]}]})");
    effect = n->GetComponent<game::TimeIgnoreEffect>();
    ps = n->GetComponent<eng::ParticleSystem>();
    child = n->Find("Sparks")->GetComponent<eng::ParticleSystem>();
    world.Frames(1);
    eng::Time::SetTimeScale(0);
  }
  testsupport::WorldScene world;
  game::TimeIgnoreEffect* effect = nullptr;
  eng::ParticleSystem* ps = nullptr;
  eng::ParticleSystem* child = nullptr;
};

TEST_F(TimeIgnoreEffectTest, RunsInRealTimeWhileTheGameIsPausedAfterSkippingItsFirstFrame) {
  effect->PlayIgnoreTime();
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(ps->time(), 0);

  world.Frames(1, 0.1f);  // skipped
  EXPECT_EQ(ps->time(), 0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(effect->passedTime(), 0);

  world.Frames(5, 0.1f);
  EXPECT_NEAR(effect->passedTime(), 0.5f, 1e-5f);
  EXPECT_NEAR(ps->time(), 0.5f, 1e-5f);
  EXPECT_NEAR(child->time(), 0.5f, 1e-5f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 10);

  // Playing again starts over from time 0 with no particles.
  effect->PlayIgnoreTime();
  EXPECT_EQ(ps->time(), 0);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  // The first frame is skipped again after a replay, so three frames advance the effect by 2 x 0.1
  // = 0.2 s.
  world.Frames(3, 0.1f);
  EXPECT_NEAR(ps->time(), 0.2f, 1e-5f);
}

TEST_F(TimeIgnoreEffectTest, ClearStopsAndEmptiesEveryEmitter) {
  effect->PlayIgnoreTime();
  world.Frames(4, 0.1f);
  // Without live particles here, the zero counts after Clear would prove nothing.
  ASSERT_GT(child->particleCount(), 0);
  effect->Clear();
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  // The time at which Clear leaves the emitter is not fixed by this test, only that it stays
  // there.
  const float t = ps->time();
  // With game time running again, an emitter that was merely paused would move on and emit.
  eng::Time::SetTimeScale(1);
  world.Frames(5, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
  EXPECT_EQ(ps->time(), t);
}

TEST_F(TimeIgnoreEffectTest, PlainPlayFollowsGameTime) {
  effect->Play();
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_TRUE(child->isPlaying());
  world.Frames(5, 0.1f);
  EXPECT_EQ(ps->particleCount(), 0);  // paused game, paused effect
  eng::Time::SetTimeScale(1);
  // Plain play skips no frame: all five count, giving the full 0.5 s.
  world.Frames(5, 0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(child->particleCount(), 10);
}

}  // namespace
