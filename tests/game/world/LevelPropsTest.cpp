/*
 * Tests the moving and reacting props of a level, each on nodes built by hand in a bare engine.
 * Components are added first, then fx.Frames lets them start and run, and the result is read from
 * transforms, bodies, mission marks or recorded events. Frame counts stand for time at 60 frames a
 * second, so 30 frames are half a second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventListener.h"
#include "game/core/ForBTest.h"
#include "game/core/GameManager.h"
#include "game/missions/SpecialMission.h"
#include "game/world/DragTarget.h"
#include "game/world/Hole.h"
#include "game/world/Rotater.h"
#include "game/world/Windmill.h"
#include "support/EngineFixture.h"

using namespace game;

namespace {

class LevelPropsTest : public ::testing::Test {
 protected:
  void SetUp() override { fx.Start(); }
  float YawOf(eng::Node* n) const {
    // Turns the forward axis by the rotation and measures its direction in the x-z plane: a
    // quarter turn about up takes +z to +x, so atan2(1, 0) gives 90. The result lies between -180
    // and 180.
    const eng::Vec3 f = n->transform()->localRotation() * eng::Vec3(0, 0, 1);
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
  }
  testsupport::EngineFixture fx;
};

TEST_F(LevelPropsTest, TheWindmillKeepsTurningAboutWorldXWhateverHitsIt) {
  eng::Node* n = eng::Node::Create("Windmill");
  auto* body = n->AddComponent<eng::Rigidbody>();
  body->SetUseGravity(false);
  n->AddComponent<eng::BoxCollider>();
  n->AddComponent<Windmill>();
  fx.Frames(3);
  body->SetAngularVelocity(eng::Vec3(0, 5, 0));  // a knock
  fx.Frames(2);
  // The knock of 5 about y has to be gone after two frames, and the turn about x back at 0.2.
  // Merely adding the spin to what the body already has would leave the y part in place.
  const eng::Vec3 w = body->angularVelocity();
  EXPECT_NEAR(w.x, 0.2f, 1e-3);
  EXPECT_NEAR(w.y, 0.0f, 1e-3);
  EXPECT_NEAR(w.z, 0.0f, 1e-3);
}

TEST_F(LevelPropsTest, TheRotaterSwingsBetweenPlusAndMinusItsAngleOncePerPeriod) {
  eng::Node* n = eng::Node::Create("Gate");
  n->transform()->SetLocalRotation(eng::math::AngleAxis(30, eng::Vec3(1, 0, 0)));  // replaced when it starts
  auto* r = n->AddComponent<Rotater>();
  r->period = 2;
  r->angle = 60;
  fx.Frames(1);
  EXPECT_NEAR(YawOf(n), 60, 1.5f);
  EXPECT_NEAR((n->transform()->localRotation() * eng::Vec3(0, 1, 0)).y, 1, 1e-4);  // only about up
  // The checks follow 60 x cos(2 pi t / 2): 60 at the start, 0 after 0.5 s, -60 after 1 s. In the
  // middle that moves 60 x pi = 188 degrees a second, about 3.1 a frame, which is why the
  // tolerance is 5 there and 1.5 at the ends.
  fx.Frames(30);                                                                   // 0.5 s: half-way down
  EXPECT_NEAR(YawOf(n), 0, 5);  // within a frame of the fastest point
  fx.Frames(30);  // 1 s: the far end
  EXPECT_NEAR(YawOf(n), -60, 1.5f);
  fx.Frames(60);  // 2 s: back
  EXPECT_NEAR(YawOf(n), 60, 1.5f);
  fx.Frames(60);  // and it keeps going
  EXPECT_NEAR(YawOf(n), -60, 1.5f);
}

TEST_F(LevelPropsTest, AHoleCountsOnlyTheNinjasParts) {
  eng::Node::Create("Settings")->AddComponent<eng::PhysicsSettings>();
  eng::Node* level = eng::Node::Create("Level");
  GameManager* gm = level->AddComponent<GameManager>();
  eng::Node* hole = eng::Node::Create("Hole");
  hole->AddComponent<eng::BoxCollider>()->SetIsTrigger(true);
  hole->AddComponent<Hole>();
  fx.Frames(2);
  ASSERT_NE(gm->mission(), nullptr);

  struct Case {
    int layer;
    bool counts;
  };
  for (const Case c : std::vector<Case>{{0, false}, {9, false}, {8, true}}) {
    // Clears the marks so that a pass counted in one case cannot carry over to the next. The part
    // is destroyed at the end of the loop for the same reason: it must not still be falling about.
    gm->mission()->Init();
    eng::Node* part = eng::Node::Create("Part");
    part->SetLayer(c.layer);
    part->transform()->SetPosition(eng::Vec3(0, 3, 0));
    part->AddComponent<eng::Rigidbody>();
    part->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(0.2f));
    fx.Frames(60);  // falls through the hole
    EXPECT_EQ(gm->mission()->marks.passHole, c.counts) << "layer " << c.layer;
    eng::Node::DestroyImmediate(part);
  }
}

TEST_F(LevelPropsTest, ADragTargetRelaysOnlyTheEventsItsTargetListensFor) {
  eng::Node* receiver = eng::Node::Create("Receiver");
  eng::EventListener* listener = eng::EventListener::Get(receiver);
  eng::Node* handle = eng::Node::Create("Handle");
  auto* relay = handle->AddComponent<DragTarget>();
  relay->target = listener;
  std::vector<eng::Node*> senders;
  eng::Vec2 delta(0);
  // The handlers record the node they are given. Both entries have to be the handle, which shows
  // that the relay names itself as the sender and not the receiver whose listener it calls.
  listener->onClick += [&](eng::Node* n) { senders.push_back(n); };
  listener->onDrag += [&](eng::Node* n, eng::Vec2 d) {
    senders.push_back(n);
    delta = d;
  };
  relay->OnClick();
  relay->OnDrag(eng::Vec2(3, -4));
  relay->OnPress(true);  // nobody listens: dropped
  relay->OnDragStart();
  relay->OnDragEnd();
  EXPECT_EQ(senders, (std::vector<eng::Node*>{handle, handle}));
  EXPECT_EQ(delta, eng::Vec2(3, -4));
  relay->target = nullptr;
  relay->OnClick();  // no target: nothing
  EXPECT_EQ(senders.size(), 2u);
}

TEST_F(LevelPropsTest, TheFinalsSwitchShowsItsPropsAndMovesTheMarkedOnes) {
  eng::Node* bounce = eng::Node::Create("Bounce");
  bounce->SetActive(false);
  eng::Node* turned = eng::Node::Create("Turned");
  turned->AddComponent<BTestRotate>();
  eng::Node* moved = eng::Node::Create("Moved");
  auto* body = moved->AddComponent<eng::Rigidbody>();
  body->SetIsKinematic(true);
  moved->AddComponent<BTestTranslate>();
  eng::Node* plain = eng::Node::Create("Plain");
  auto* sw = eng::Node::Create("Final")->AddComponent<ForBTest>();
  sw->bounce = bounce;
  // One entry of each kind: one to turn, one to move, one with neither marker, which must stay
  // put, and a null, which must be skipped.
  sw->changes = {turned, moved, plain, nullptr};
  fx.Frames(1);
  sw->ShowBounce();
  EXPECT_TRUE(bounce->activeSelf());
  EXPECT_NEAR(YawOf(turned), 90, 1e-3);
  // Read from the body, since the moved prop is a kinematic one. It started at the origin, so
  // these numbers are both its new position and the distance it moved.
  const eng::Vec3 p = body->position();
  EXPECT_NEAR(p.x, 6.12f, 1e-4);
  EXPECT_NEAR(p.y, 1.48f, 1e-4);
  EXPECT_NEAR(p.z, -0.27f, 1e-4);
  EXPECT_EQ(plain->transform()->position(), eng::Vec3(0));
}

}  // namespace
