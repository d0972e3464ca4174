/*
 * Tests how a ninja's contact with the level is judged, first through functions that take a pose
 * or a name and need no scene, then in whole levels. The level tests build a LevelFixture, mostly
 * start a jump, and then call the contact methods directly, so that a hit comes at a known moment
 * instead of when physics produces it. Results are read from the player's state, from the marks on
 * the mission and from whether a delayed Crashed call is pending. The last tests read the joints
 * that hold the posture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/CollisionCheck.h"
#include "support/LevelFixture.h"

using game::Barrier;
using game::LandSurface;
using game::Player;
using testsupport::LevelFixture;

namespace {

// An upright body standing on a surface whose normal leans `slope` degrees.
Player::LandingPose Upright(float slope, float lean = 0) {
  // Slope and lean both turn about the x axis but touch different fields, so a test can vary one
  // without the other. A slope of 60 gives the normal (0, 0.5, 0.87), which is 60 degrees from
  // straight up.
  Player::LandingPose pose;
  const float s = slope * eng::kDeg2Rad;
  pose.contactNormal = eng::Vec3(0, std::cos(s), std::sin(s));
  const float l = lean * eng::kDeg2Rad;
  pose.feet = eng::Vec3(0);
  pose.head = eng::Vec3(0, std::cos(l), std::sin(l)) * 1.5f;  // leaning towards +z for lean > 0
  pose.forward = eng::Vec3(0, 0, 1);
  // In normal mode the feet point against the ninja's forward axis.
  pose.footForwardL = pose.footForwardR = eng::Vec3(0, 0, -1);
  return pose;
}

TEST(LandingRulesTest, TheSlopeDecidesBeforeThePosture) {
  EXPECT_TRUE(Player::AcceptLanding(Upright(0), false));
  EXPECT_TRUE(Player::AcceptLanding(Upright(60), false));
  EXPECT_FALSE(Player::AcceptLanding(Upright(61), false));
}

struct LeanCase {
  bool gainer;
  float lean;  // degrees the head leans towards the ninja's forward axis
  bool accepted;
};

class LeanWindowTest : public ::testing::TestWithParam<LeanCase> {};

// The samples enclose each limit within two degrees. Normal mode lands at -31, 0 and 47 and
// crashes at -33 and 49; gainer mode lands at -47 and 31 and crashes at -49 and 33.
TEST_P(LeanWindowTest, TheLeanWindowIsMirroredInGainerMode) {
  Player::LandingPose pose = Upright(0, GetParam().lean);
  // Gainer mode wants the feet turned round as well. With the default feet the pose would be
  // refused for them, and the lean would go untested.
  if (GetParam().gainer) pose.footForwardL = pose.footForwardR = eng::Vec3(0, 0, 1);
  EXPECT_EQ(Player::AcceptLanding(pose, GetParam().gainer), GetParam().accepted) << GetParam().lean;
}

// angle = angle(feet - head, forward) - 90: a head leaning towards the forward axis
// by d degrees gives d.
INSTANTIATE_TEST_SUITE_P(Windows, LeanWindowTest,
                         ::testing::Values(LeanCase{false, 0, true}, LeanCase{false, 47, true}, LeanCase{false, 49, false},
                                           LeanCase{false, -31, true}, LeanCase{false, -33, false},
                                           LeanCase{true, -47, true}, LeanCase{true, -49, false},
                                           LeanCase{true, 31, true}, LeanCase{true, 33, false}),
                         [](const ::testing::TestParamInfo<LeanCase>& info) {
                           const LeanCase& c = info.param;
                           // Test names may not contain a minus sign, so the sign becomes a word:
                           // {false, -31, true} is named NormalBack31Lands, and a lean of 0 counts
                           // as Forward.
                           const int lean = static_cast<int>(c.lean);
                           return std::string(c.gainer ? "Gainer" : "Normal") + (lean < 0 ? "Back" : "Forward") +
                                  std::to_string(std::abs(lean)) + (c.accepted ? "Lands" : "Crashes");
                         });

TEST(LandingRulesTest, FeetPointingTheWrongWayAreACrash) {
  // Slope and lean are zero, so only the feet can cause the refusal. Each mode is given the foot
  // direction that belongs to the other.
  Player::LandingPose pose = Upright(0);
  pose.footForwardL = pose.footForwardR = eng::Vec3(0, 0, 1);
  EXPECT_FALSE(Player::AcceptLanding(pose, false));
  pose.footForwardL = pose.footForwardR = eng::Vec3(0, 0, -1);
  EXPECT_FALSE(Player::AcceptLanding(pose, true));
}

struct NameCase {
  const char* name;
  LandSurface surface;
};

TEST(LandingRulesTest, TheFirstWordOfASurfaceNameDecides) {
  // Names made of two known words show that the start counts: GateGrass is a Gate and GrassPile is
  // Grass. Platform_Roof contains a known word but starts with another, so it is Nothing.
  const NameCase cases[] = {{"Platform_Roof", LandSurface::Nothing}, {"RoofStep", LandSurface::Roof},
                            {"PurpleFloorStep", LandSurface::PurpleFloor}, {"Steps_2", LandSurface::Steps},
                            {"ChairDeck", LandSurface::Chair}, {"DeckGate", LandSurface::Deck},
                            {"GateGrass", LandSurface::Gate}, {"GrassPile", LandSurface::Grass},
                            {"Pile_3", LandSurface::Pile}, {"Ground", LandSurface::Nothing}};
  for (const auto& c : cases) EXPECT_EQ(Player::ClassifyLanding(c.name), c.surface) << c.name;
}

TEST(LandingRulesTest, TheFirstWordOfABarrierNameDecides) {
  // Roof is a surface to land on but not a barrier, so RoofStep gives Nothing although a barrier
  // word follows it.
  EXPECT_EQ(Player::ClassifyBarrier("RoofStep"), Barrier::Nothing);
  EXPECT_EQ(Player::ClassifyBarrier("StepCarp"), Barrier::Steps);
  EXPECT_EQ(Player::ClassifyBarrier("CarpNet"), Barrier::Carp);
  EXPECT_EQ(Player::ClassifyBarrier("NetRock"), Barrier::Net);
  EXPECT_EQ(Player::ClassifyBarrier("Rock_1"), Barrier::Rock);
  EXPECT_EQ(Player::ClassifyBarrier("Wall"), Barrier::Nothing);
}

// Frames until the plain jump of level 0 touches down.
int FramesToTouchdown() {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  int frames = 0;
  // The limit of 600 frames, 10 s at 60 frames a second, ends the loop even if the ninja never
  // lands.
  while (lv.player()->state() != game::PlayerState::Landed && frames < 600) {
    lv.Frames(1);
    ++frames;
  }
  return frames;
}

TEST(LandingRulesTest, AHandHitJustBeforeAGoodLandingDoesNotSpoilItButItsMarksStay) {
  // Touchdown is measured on a level of its own, which is gone before the next one is built. The
  // count carries over only because both levels get the same arguments and the same 0.3 jump, so
  // change them together.
  const int touchdown = FramesToTouchdown();
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  lv.Frames(touchdown - 3);  // 0.05 s before the feet touch
  Player* p = lv.player();
  ASSERT_EQ(p->state(), game::PlayerState::Jumped);
  p->Crash("Bip001 L Hand", "Steps_A", p->transform()->position() + eng::Vec3(0, 0, -2));
  ASSERT_TRUE(lv.RunUntilDown());
  // A crash takes effect with a delay, so time must pass before isLand proves anything. IsInvoking
  // alone would not do: it also reads false once the call has run.
  lv.Run(0.2f);
  EXPECT_TRUE(p->isLand());
  EXPECT_TRUE(lv.mission()->marks.crashOnSteps);
  EXPECT_TRUE(lv.mission()->marks.crashBehindTarget);
  EXPECT_FALSE(p->IsInvoking("Crashed"));
}

TEST(LandingRulesTest, AHeadInACrashTriggerIsAHeadShot) {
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
  // The mark is set at once while the crash waits: right after the hit Crashed is only pending,
  // and 0.2 s later the state has changed.
  EXPECT_TRUE(lv.mission()->marks.headShot);
  EXPECT_TRUE(p->IsInvoking("Crashed"));
  lv.Run(0.2f);
  EXPECT_TRUE(p->isCrashed());
}

TEST(LandingRulesTest, TouchingAParasolBouncesWithoutACrash) {
  LevelFixture lv(0, 0);
  lv.Jump(0.3f);
  lv.Run(0.5f);
  Player* p = lv.player();
  eng::Node* parasol = eng::Node::Create("Roof_64_Parasol");
  // Despite its name, `arm` holds the head's node. That gives the headShot check its meaning: the
  // same head in a layer 0 trigger does earn the mark.
  eng::Node* arm = p->head.get();
  eng::Collision hit;
  hit.node = parasol;
  arm->GetComponent<game::CollisionCheck>()->OnCollisionEnter(hit);
  EXPECT_TRUE(lv.mission()->marks.bounceOnTheParasol);
  EXPECT_FALSE(p->IsInvoking("Crashed"));
  EXPECT_FALSE(lv.mission()->marks.headShot);
}

TEST(LandingRulesTest, EachTrampolineLaunchesOnce) {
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
  // Cleared so that a second launch from the same pad to the same target would show up as a
  // velocity other than zero.
  p->pelvis_rb->SetVelocity(eng::Vec3(0));
  p->BounceToTarget(pad->transform(), target->transform(), foot, 2.0f);
  EXPECT_EQ(p->pelvis_rb->velocity(), eng::Vec3(0));
  EXPECT_TRUE(p->onlyUseFoot());
  // A hand touching a new pad counts against the feet-only record, and does not bounce.
  eng::Node* other = eng::Node::Create("Target2");
  p->BounceToTarget(pad->transform(), other->transform(), p->head->parent(), 2.0f);
  EXPECT_FALSE(p->onlyUseFoot());
}

TEST(LandingRulesTest, PostureAnglesFollowAtTheirRates) {
  LevelFixture lv(0, 0);
  Player* p = lv.player();
  p->thigh_l.js.targetPosition = 0;
  p->thigh_l.tp = 100;
  p->thigh_l.tp_t = 5;
  p->calf_l.js.targetPosition = 0;
  p->calf_l.tp = 100;
  p->calf_l.tp_t = 20;
  // The expected values fit a step that closes tp_t x 0.02 of the remaining gap. The thigh goes
  // from 0 to 10, then to 10 + 0.1 x 90 = 19; the calf goes from 0 to 40, then to 40 + 0.4 x 60 =
  // 64.
  p->MoveJoints();
  EXPECT_NEAR(p->thigh_l.js.targetPosition, 10, 1e-4);
  EXPECT_NEAR(p->calf_l.js.targetPosition, 40, 1e-4);
  p->MoveJoints();
  EXPECT_NEAR(p->thigh_l.js.targetPosition, 19, 1e-4);
  EXPECT_NEAR(p->calf_l.js.targetPosition, 64, 1e-4);
}

TEST(LandingRulesTest, AfterACrashTheTargetsStayWhileTheWeakSpringsAreWritten) {
  LevelFixture lv(0, 5);
  lv.Down();
  lv.Run(2.2f);
  Player* p = lv.player();
  ASSERT_TRUE(p->isCrashed());
  const float thigh = p->thigh_l.js.targetPosition;
  // Opens a gap of 50 degrees. If the joint still followed its target, part of the gap would close
  // in the next 0.2 s, so exact equality shows that it has stopped.
  p->thigh_l.tp = thigh + 50;
  lv.Run(0.2f);
  EXPECT_EQ(p->thigh_l.js.targetPosition, thigh);
  EXPECT_FLOAT_EQ(p->thigh_l.joint->spring().spring, 5.0f);
  EXPECT_FLOAT_EQ(p->spine1Drive.joint->spring().spring, 5.0f);
  EXPECT_FLOAT_EQ(p->calf_l.joint->spring().spring, 0.5f);
  EXPECT_FLOAT_EQ(p->upperArm_r.joint->spring().spring, 0.5f);
  // The limbs came loose: forearms and hands hang from their own hinges.
  eng::Node* forearm = p->upperArm_l.joint->connectedBody()->node()->GetChild(0);
  EXPECT_NE(forearm->GetComponent<eng::Rigidbody>(), nullptr);
}

TEST(LandingRulesTest, TheJointsAreFoundByTheirConnectedBodies) {
  LevelFixture lv(0, 0);
  Player* p = lv.player();
  EXPECT_NE(p->thigh_l.joint->connectedBody()->node()->name().find("L Thigh"), std::string::npos);
  EXPECT_NE(p->thigh_r.joint->connectedBody()->node()->name().find("R Thigh"), std::string::npos);
  // The pelvis joint that is neither thigh is the upper body's.
  EXPECT_EQ(p->spine1Drive.joint->connectedBody()->node(), p->spine1.get());
  EXPECT_NE(p->upperArm_l.joint->connectedBody()->node()->name().find("L UpperArm"), std::string::npos);
  // Feet are heavy while standing.
  EXPECT_FLOAT_EQ(p->foot_l_rb->mass(), 10.0f);
}

}  // namespace
