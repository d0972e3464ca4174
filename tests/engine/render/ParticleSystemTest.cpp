/*
 * Holds a ParticleSystem to particle counts and play states worked out by hand for known stretches
 * of time. Tests build a node from JSON, then move time through engine frames with Run or directly
 * with Simulate. Where emission alone matters, lifetimes and durations are set far longer than the
 * run, so that neither expiry nor looping disturbs the count.
 */
#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "support/RenderScene.h"

using namespace eng;

namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { scene.Start(); }
  // The text goes in behind a trailing comma, so it must hold at least one JSON member and must
  // not end in a comma itself.
  ParticleSystem* Make(const std::string& fields) {
    Node* n = scene.Build(R"({"name": "Fx", "components": [{"type": "ParticleSystem", )" + fields + "}]}");
    return n->GetComponent<ParticleSystem>();
  }
  void Run(float seconds) { scene.fx.engine->Run(seconds); }
  testsupport::RenderScene scene;
};

struct RateCase {
  float rate;
  float seconds;
  int expected;
};

class ParticleEmissionTest : public ParticleSystemTest, public ::testing::WithParamInterface<RateCase> {};

// Expected counts are rate times seconds, as 30 * 0.5 = 15. The longest run is 3 seconds, far
// below the lifetime and duration of 100, so nothing dies and no loop starts.
TEST_P(ParticleEmissionTest, RateOverTimeEmitsThatManyParticles) {
  const RateCase c = GetParam();
  auto* ps = Make(R"("rateOverTime": )" + std::to_string(c.rate) + R"(, "startLifetime": 100, "duration": 100)");
  Run(c.seconds);
  EXPECT_EQ(ps->particleCount(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmissionTest,
                         ::testing::Values(RateCase{10, 1, 10}, RateCase{30, 0.5f, 15}, RateCase{7, 3, 21},
                                           RateCase{0, 2, 0}));

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetime) {
  auto* ps = Make(R"("rateOverTime": 0, "bursts": [{"time": 0, "count": 12}], "startLifetime": 0.5, "loop": false, "duration": 1)");
  Run(0.1f);
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  // The clock reaches 0.6, past the lifetime of 0.5. The next run takes it to 1.2, past the
  // duration of 1, and without looping the system then stops by itself.
  Run(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  Run(0.6f);
  EXPECT_FALSE(ps->IsAlive());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, LoopingBurstsRepeatEachDuration) {
  // The cycles fire at 0.1 and 0.1 + 0.2 = 0.3, so the counts are read between them, at 0.2 and
  // 0.4. At 1.4 the second loop has fired at 1.1 and 1.3. Equal ends of the count range take the
  // chance out of it.
  auto* ps = Make(R"("rateOverTime": 0, "bursts": [{"time": 0.1, "count": [5, 5], "cycles": 2, "interval": 0.2}],
      "startLifetime": 100, "duration": 1)");
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 5);
  Run(0.2f);
  EXPECT_EQ(ps->particleCount(), 10);
  Run(1.0f);  // the next loop fires both cycles again
  EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutAndClearRemovesThem) {
  auto* ps = Make(R"("rateOverTime": 20, "startLifetime": 1)");
  Run(0.5f);
  const int before = ps->particleCount();
  EXPECT_GT(before, 0);
  ps->Stop();
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->IsAlive());
  // At 0.7 seconds even the oldest particle is younger than its lifetime of 1, so some must remain
  // although emission has ended.
  Run(0.2f);
  EXPECT_LE(ps->particleCount(), before);
  EXPECT_GT(ps->particleCount(), 0);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SimulateWithRestartStartsOverFromTimeZero) {
  auto* ps = Make(R"("rateOverTime": 10, "startLifetime": 100, "duration": 100, "playOnAwake": false)");
  EXPECT_FALSE(ps->isPlaying());
  ps->Simulate(1.0f);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isPaused());
  // Without a restart the step adds to what is there: 10 + 0.5 * 10 = 15. With one, the old
  // particles go and only 0.3 * 10 = 3 remain.
  ps->Simulate(0.5f, true, false);
  EXPECT_EQ(ps->particleCount(), 15);
  EXPECT_NEAR(ps->time(), 1.5f, 1e-4f);
  ps->Simulate(0.3f, true, true);
  EXPECT_EQ(ps->particleCount(), 3);
  EXPECT_NEAR(ps->time(), 0.3f, 1e-4f);
  // Paused by Simulate: frames do not move it.
  Run(1.0f);
  EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, UnscaledSimulateRunsWhileTheGameIsPaused) {
  auto* ps = Make(R"("rateOverTime": 10, "startLifetime": 100, "duration": 100)");
  Time::SetTimeScale(0);
  Run(1.0f);
  EXPECT_EQ(ps->particleCount(), 0);  // Update uses the scaled time
  // Starts from an empty system and leaves it paused, so the frames below emit nothing themselves.
  // Each of the 60 steps is worth a sixth of a particle, so fractions have to carry over between
  // calls to reach 10.
  ps->Simulate(0, true, true);
  for (int i = 0; i < 60; ++i) {
    scene.fx.engine->Frame(1.0f / 60.0f);
    ps->Simulate(Time::unscaledDeltaTime(), true, false);
  }
  EXPECT_EQ(ps->particleCount(), 10);
  Time::SetTimeScale(1);
}

TEST_F(ParticleSystemTest, WithChildrenReachesChildSystems) {
  Node* root = scene.Build(R"({"name": "Root", "components": [{"type": "ParticleSystem", "rateOverTime": 10, "playOnAwake": false}],
      "children": [{"name": "Child", "components": [{"type": "ParticleSystem", "rateOverTime": 20, "playOnAwake": false}]}]})");
  auto* parent = root->GetComponent<ParticleSystem>();
  auto* child = root->Find("Child")->GetComponent<ParticleSystem>();
  parent->Simulate(1.0f);
  EXPECT_EQ(parent->particleCount(), 10);
  EXPECT_EQ(child->particleCount(), 20);
  // The first argument leaves the child out, the second removes the particles at once.
  parent->Stop(false, true);
  EXPECT_EQ(parent->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 20);
  EXPECT_TRUE(parent->IsAlive(true));
  EXPECT_FALSE(parent->IsAlive(false));
  parent->Play();
  EXPECT_TRUE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StartValuesShapeAndGravity) {
  auto* ps = Make(R"("rateOverTime": 0, "bursts": [{"time": 0, "count": 200}], "startLifetime": [1, 2],
      "startSpeed": 3, "startSize": [0.1, 0.2], "startColor": ["#ff0000", "#0000ff"], "shape": {"type": "cone", "angle": 0, "radius": 0},
      "gravityModifier": 1, "simulationSpace": "world", "maxParticles": 150, "playOnAwake": false, "loop": false)");
  // Set before the first step, because world space particles keep the place where they were
  // emitted.
  ps->node()->transform()->SetPosition(Vec3(5, 0, 0));
  ps->Simulate(0.04f);
  std::vector<Particle> particles;
  ASSERT_EQ(ps->GetParticles(particles), 150);  // capped
  for (const Particle& p : particles) {
    EXPECT_GE(p.startLifetime, 1.0f);
    EXPECT_LE(p.startLifetime, 2.0f);
    EXPECT_GE(p.startSize, 0.1f);
    EXPECT_LE(p.startSize, 0.2f);
    EXPECT_NEAR(p.startColor.g, 0.0f, 1e-6f);
    EXPECT_NEAR(p.velocity.z, 3.0f, 0.01f);  // along +z, with gravity pulling down
    EXPECT_LT(p.velocity.y, 0.0f);
    EXPECT_NEAR(p.position.x, 5.0f, 1e-4f);  // world space: emitted where the node is
  }
  // SetParticles replaces them; expired ones are dropped.
  particles.resize(2);
  particles[1].remainingLifetime = 0;
  ps->SetParticles(particles);
  EXPECT_EQ(ps->particleCount(), 1);
}

TEST_F(ParticleSystemTest, OverLifetimeCurvesShapeTheQuads) {
  auto* ps = Make(R"("rateOverTime": 0, "startLifetime": 2, "startSize": 1, "startSpeed": 0,
      "colorOverLifetime": ["#ffffff", "#000000"], "sizeOverLifetime": [[0, 1], [1, 0]], "playOnAwake": false)");
  ps->Emit(1);
  // No restart, or the particle just emitted would be lost. At age 1 of 2 the size curve from 1 to
  // 0 and the fade from white to black both stand at 0.5.
  ps->Simulate(1.0f, true, false);  // half its life
  Mesh mesh;
  ASSERT_TRUE(ps->BuildMesh(mesh, Vec3(1, 0, 0), Vec3(0, 1, 0)));
  ASSERT_EQ(mesh.vertexCount(), 4);
  EXPECT_NEAR(mesh.bounds().size().x, 0.5f, 0.02f);
  EXPECT_NEAR(mesh.colors[0].r, 0.5f, 0.02f);
}

}  // namespace
