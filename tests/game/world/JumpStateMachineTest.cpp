#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/CollisionCheck.h"
#include "support/LevelFixture.h"
#include "support/NinjaScene.h"

using game::Player;
using game::PlayerState;
using testsupport::LevelFixture;
using testsupport::NinjaScene;

namespace {

TEST(JumpStateMachineTest, APressDuringThePushOffWaitsAndTucksOnceInFlight) {
  NinjaScene ns;
  Player* p = ns.player;
  ns.Jump(0.3f);
  ns.Frames(2);
  ASSERT_EQ(p->state(), PlayerState::Jumping);
  p->TouchDown();
  ns.Frames(3);
  EXPECT_EQ(p->tuckCount(), 0);  // still pushing off
  ns.Run(0.2f);
  ASSERT_EQ(p->state(), PlayerState::Jumped);
  EXPECT_EQ(p->tuckCount(), 1);
  // The tuck came with the first physics steps in flight, after the push-off.
  EXPECT_GE(p->waitTime(), game::JumpStateMachine::PUSH_OFF);
  EXPECT_LE(p->waitTime(), game::JumpStateMachine::PUSH_OFF + 0.05f);
  EXPECT_EQ(p->spinSpeed(), game::JumpStateMachine::SPIN_TUCK);
}

TEST(JumpStateMachineTest, ATouchdownOutsideTheFlightIsNoLanding) {
  NinjaScene ns;
  Player* p = ns.player;
  eng::Collision ground;
  ground.contacts.push_back({});
  p->Land("Ground", ground);
  ns.Frames(3);
  EXPECT_EQ(p->state(), PlayerState::Stand);
  // Nor is a foot still on the launch spot before the jump impulse.
  ns.Jump(0.3f);
  ns.Frames(2);
  ASSERT_EQ(p->state(), PlayerState::Jumping);
  p->Land("Ground", ground);
  ns.Run(0.2f);
  EXPECT_EQ(p->state(), PlayerState::Jumped);
  EXPECT_FALSE(p->isCrashed());
}

// Crashes that meet the ground while the body still spins: each comes to rest on
// the ground it hit, near where it hit it.
struct CrashCase {
  const char* name;
  bool gainer;
  float squat, tuckAfter, tuckFor;
};

class CrashRestTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashRestTest, ACrashComesToRestOnTheGroundItHit) {
  const CrashCase& c = GetParam();
  LevelFixture lv(0, 0, c.gainer);
  lv.Jump(c.squat, c.tuckAfter, c.tuckFor);
  ASSERT_TRUE(lv.RunUntilDown());
  Player* p = lv.player();
  ASSERT_TRUE(p->isCrashed());
  eng::Transform* pelvis = p->pelvis_rb->node()->transform();
  const eng::Vec3 down = pelvis->position();
  ASSERT_TRUE(lv.RunUntilResults());
  lv.Run(1.0f);
  const eng::Vec3 rest = pelvis->position();
  EXPECT_GT(rest.y, 0.0f);  // on the ground's top face
  EXPECT_LT(glm::length(eng::Vec3(rest.x - down.x, 0, rest.z - down.z)), 1.5f);
  EXPECT_LT(glm::length(p->pelvis_rb->velocity()), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashRestTest,
    ::testing::Values(CrashCase{"TuckedHeadFirst", false, 0.15f, 0.6f, 2.3f},  // still tucked when the head lands
                      CrashCase{"GainerUnderTurned", true, 0.3f, -1, 0},     // arms and head first
                      CrashCase{"GainerOverTurned", true, 0.5f, 0.3f, 2.3f},  // spun past the feet
                      CrashCase{"GainerTuckedLate", true, 0.8f, 1.2f, 0.8f}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// Frames until the plain jump of level 0 touches down.
int FramesToTouchdown() {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  int frames = 0;
  while (lv.player()->state() != PlayerState::Landed && frames < 600) {
    lv.Frames(1);
    ++frames;
  }
  return frames;
}

TEST(JumpStateMachineTest, AHandHitJustBeforeAGoodLandingDoesNotSpoilItButItsMarksStay) {
  const int touchdown = FramesToTouchdown();
  LevelFixture lv(0, 0);
  const float standing = lv.player()->pelvis_rb->node()->transform()->position().y;
  lv.Jump(0.3f);
  lv.Frames(touchdown - 3);  // 0.05 s before the feet touch
  Player* p = lv.player();
  ASSERT_EQ(p->state(), PlayerState::Jumped);
  p->Crash("Bip001 L Hand", "Steps_A", p->transform()->position() + eng::Vec3(0, 0, -2));
  ASSERT_TRUE(lv.RunUntilDown());
  lv.Run(0.2f);
  EXPECT_TRUE(p->isLand());
  EXPECT_TRUE(lv.mission()->marks.crashOnSteps);
  EXPECT_TRUE(lv.mission()->marks.crashBehindTarget);
  EXPECT_FALSE(p->IsInvoking("Crashed"));
  // The hit slackened the body for a moment; landed, it stands on its springs again.
  lv.Run(1.0f);
  EXPECT_NEAR(p->pelvis_rb->node()->transform()->position().y, standing, 0.08f);
}

TEST(JumpStateMachineTest, AHeadInACrashTriggerIsAHeadShot) {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  lv.Run(0.5f);
  Player* p = lv.player();
  auto trap = [](const char* name, int layer) {
    eng::Node* n = eng::Node::Create(name);
    n->SetLayer(layer);
    auto* box = n->AddComponent<eng::BoxCollider>();
    box->SetIsTrigger(true);
    return box;
  };
  game::CollisionCheck* head = p->head->GetComponent<game::CollisionCheck>();
  head->OnTriggerEnter(trap("Prop", 12));  // only layer 0 volumes make the ninja crash
  EXPECT_FALSE(p->IsInvoking("Crashed"));
  head->OnTriggerEnter(trap("Trap", 0));
  EXPECT_TRUE(lv.mission()->marks.headShot);
  EXPECT_TRUE(p->IsInvoking("Crashed"));
  lv.Run(0.2f);
  EXPECT_TRUE(p->isCrashed());
}

TEST(JumpStateMachineTest, TouchingAParasolBouncesWithoutACrash) {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  lv.Run(0.5f);
  Player* p = lv.player();
  eng::Node* parasol = eng::Node::Create("Roof_64_Parasol");
  eng::Node* arm = p->head.get();
  eng::Collision hit;
  hit.node = parasol;
  arm->GetComponent<game::CollisionCheck>()->OnCollisionEnter(hit);
  EXPECT_TRUE(lv.mission()->marks.bounceOnTheParasol);
  EXPECT_FALSE(p->IsInvoking("Crashed"));
  EXPECT_FALSE(lv.mission()->marks.headShot);
}

TEST(JumpStateMachineTest, EachTrampolineLaunchesOnce) {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  lv.Run(0.5f);
  Player* p = lv.player();
  eng::Node* pad = eng::Node::Create("Pad");
  eng::Node* target = eng::Node::Create("Target");
  pad->transform()->SetPosition(eng::Vec3(0, 0, 0));
  target->transform()->SetPosition(eng::Vec3(0, 0, 4));
  eng::Node* foot = p->foot_l_rb->node();
  p->BounceToTarget(pad->transform(), target->transform(), foot, 2.0f);
  EXPECT_NEAR(p->pelvis_rb->velocity().y, 3.5f, 1e-4);  // 1.75 x t
  EXPECT_NEAR(p->pelvis_rb->velocity().z, 2.0f, 1e-4);  // 4 m in 2 s
  p->pelvis_rb->SetVelocity(eng::Vec3(0));
  p->BounceToTarget(pad->transform(), target->transform(), foot, 2.0f);
  EXPECT_EQ(p->pelvis_rb->velocity(), eng::Vec3(0));
  EXPECT_TRUE(p->onlyUseFoot());
  // A hand touching a new pad counts against the feet-only record, and does not bounce.
  eng::Node* other = eng::Node::Create("Target2");
  p->BounceToTarget(pad->transform(), other->transform(), p->head->parent(), 2.0f);
  EXPECT_FALSE(p->onlyUseFoot());
}

}  // namespace
