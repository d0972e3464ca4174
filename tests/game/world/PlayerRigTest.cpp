/*
 * Tests the part of the player that owns its joints and colliders, on a lone ninja from NinjaScene
 * without a level around it. The tests cover how joints are matched to limbs, how their angles
 * follow the wanted posture, what a crash does to springs and limbs, and how colliders are shifted
 * while standing. Angles and springs are read from the rig, input and state go through the player.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/services/ResCenter.h"
#include "game/world/PlayerRig.h"
#include "support/NinjaScene.h"

using game::Player;
using game::PlayerRig;
using testsupport::NinjaScene;

namespace {

TEST(PlayerRigTest, TheJointsAreFoundByTheirConnectedBodies) {
  NinjaScene ns;
  Player* p = ns.player;
  ASSERT_NE(p, nullptr);
  PlayerRig& rig = p->rig();
  // The joints are told apart by the bodies they connect to, so a left and right mix-up shows in
  // the names of those bodies.
  EXPECT_NE(rig.thigh_l.joint->connectedBody()->node()->name().find("L Thigh"), std::string::npos);
  EXPECT_NE(rig.thigh_r.joint->connectedBody()->node()->name().find("R Thigh"), std::string::npos);
  // The pelvis joint that is neither thigh is the upper body's.
  EXPECT_EQ(rig.spine1Drive.joint->connectedBody()->node(), p->spine1.get());
  EXPECT_NE(rig.upperArm_l.joint->connectedBody()->node()->name().find("L UpperArm"), std::string::npos);
  // Feet are heavy while standing.
  EXPECT_FLOAT_EQ(p->foot_l_rb->mass(), 10.0f);
}

TEST(PlayerRigTest, PostureAnglesFollowAtTheirRates) {
  NinjaScene ns;
  PlayerRig& rig = ns.player->rig();
  rig.thigh_l.js.targetPosition = 0;
  rig.thigh_l.tp = 100;
  rig.thigh_l.tp_t = 5;
  rig.calf_l.js.targetPosition = 0;
  rig.calf_l.tp = 100;
  rig.calf_l.tp_t = 20;
  // Called by hand, with no frame run in between, so exactly one step separates the values: a
  // tenth of the gap for the thigh, four tenths for the calf.
  rig.MoveJoints();
  EXPECT_NEAR(rig.thigh_l.js.targetPosition, 10, 1e-4);
  EXPECT_NEAR(rig.calf_l.js.targetPosition, 40, 1e-4);
  rig.MoveJoints();
  EXPECT_NEAR(rig.thigh_l.js.targetPosition, 19, 1e-4);
  EXPECT_NEAR(rig.calf_l.js.targetPosition, 64, 1e-4);
}

TEST(PlayerRigTest, AfterACrashTheTargetsStayWhileTheWeakSpringsAreWritten) {
  NinjaScene ns;
  Player* p = ns.player;
  p->TouchDown();
  ns.Run(2.2f);  // a squat held too long
  ASSERT_TRUE(p->isCrashed());
  PlayerRig& rig = p->rig();
  const float thigh = rig.thigh_l.js.targetPosition;
  // The wanted angle moves 50 away from the current one, which gives the joint a reason to move if
  // it were still being steered.
  rig.thigh_l.tp = thigh + 50;
  ns.Run(0.2f);
  EXPECT_EQ(rig.thigh_l.js.targetPosition, thigh);
  EXPECT_FLOAT_EQ(rig.thigh_l.joint->spring().spring, 5.0f);
  EXPECT_FLOAT_EQ(rig.spine1Drive.joint->spring().spring, 5.0f);
  EXPECT_FLOAT_EQ(rig.calf_l.joint->spring().spring, 0.5f);
  EXPECT_FLOAT_EQ(rig.upperArm_r.joint->spring().spring, 0.5f);
  // The limbs came loose: forearms and hands hang from their own hinges.
  eng::Node* forearm = rig.upperArm_l.joint->connectedBody()->node()->GetChild(0);
  EXPECT_NE(forearm->GetComponent<eng::Rigidbody>(), nullptr);
  // The forearm's first child must have a body too, so the arm comes apart at two places.
  EXPECT_NE(forearm->GetChild(0)->GetComponent<eng::Rigidbody>(), nullptr);
}

// Collider centres along z: the pelvis box and a knee's first capsule.
struct Centres {
  float pelvis, shin;
};
Centres CentresOf(eng::Node* ninja) {
  Player* p = ninja->GetComponent<Player>();
  eng::Node* pelvis = p->pelvis_rb->node();
  auto shins = p->hj_calf_l->node()->GetComponentsInChildren<eng::CapsuleCollider>(true);
  // Without a capsule under the knee the shin reads 0 instead of indexing an empty list.
  return {pelvis->GetComponent<eng::BoxCollider>()->center().z, shins.empty() ? 0.0f : shins[0]->center().z};
}

TEST(PlayerRigTest, TheStandingShiftOfTheCollidersIsUndoneByTheFirstSquat) {
  NinjaScene ns;
  // A second ninja, not started yet, shows the authored centres.
  const Centres authored = CentresOf(game::ResCenter::InstantiateRes("Game/Character/Ninja_01"));
  // Standing moves the two colliders in opposite directions along z, the pelvis by +OFFSET and the
  // shin by -OFFSET, so a wrong sign on either one fails.
  const Centres standing = CentresOf(ns.player->node());
  EXPECT_NEAR(standing.pelvis, authored.pelvis + PlayerRig::OFFSET, 1e-5);
  EXPECT_NEAR(standing.shin, authored.shin - PlayerRig::OFFSET, 1e-5);
  ns.player->TouchDown();
  ns.Frames(3);
  ASSERT_EQ(ns.player->state(), game::PlayerState::Squat);
  // Both centres must be back at the authored values. Undoing the shift twice would miss them by
  // OFFSET, as would not undoing it.
  const Centres squatting = CentresOf(ns.player->node());
  EXPECT_NEAR(squatting.pelvis, authored.pelvis, 1e-5);
  EXPECT_NEAR(squatting.shin, authored.shin, 1e-5);
}

}  // namespace
