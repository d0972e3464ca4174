#include <algorithm>
#include <ostream>

#include "PhysicsFixture.h"

namespace eng::test {
namespace {

class RigidbodyFixture : public PhysicsFixture {
 protected:
  // A 1 m box floating without gravity.
  Rigidbody* FreeBox(float mass = 2) {
    Node* n = Box(Vec3(0, 5, 0), Vec3(1), mass);
    auto* rb = n->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetAngularDrag(0);
    return rb;
  }
};

struct PushCase {
  const char* name;
  bool torque;  // AddTorque and the angular velocity, else AddForce and the velocity
  ForceMode mode;
  float mass;  // of the 1 m cube: its inertia is mass / 6 about every axis
  Vec3 push;
  Vec3 expectedChange;
  bool immediate;  // visible before the step
};

void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyPush : public RigidbodyFixture, public ::testing::WithParamInterface<PushCase> {};

TEST_P(RigidbodyPush, ChangesVelocityByMode) {
  const PushCase c = GetParam();
  Rigidbody* rb = FreeBox(c.mass);
  // A push adds to the motion the body already has.
  const Vec3 before = c.torque ? Vec3(0.5f, 0, 0) : Vec3(1, 0, 0);
  const auto velocity = [&] { return c.torque ? rb->angularVelocity() : rb->velocity(); };
  if (c.torque) {
    rb->SetAngularVelocity(before);
  } else {
    rb->SetVelocity(before);
  }
  Step();
  if (c.torque) {
    rb->AddTorque(c.push, c.mode);
  } else {
    rb->AddForce(c.push, c.mode);
  }
  if (c.immediate) {
    EXPECT_NEAR(glm::length(velocity() - before - c.expectedChange), 0, 1e-5f);
  } else {
    EXPECT_NEAR(glm::length(velocity() - before), 0, 1e-5f);  // a force waits for the step
  }
  Step();
  EXPECT_NEAR(glm::length(velocity() - before - c.expectedChange), 0, 1e-5f);
  Step();  // a force lasts one step only
  EXPECT_NEAR(glm::length(velocity() - before - c.expectedChange), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RigidbodyPush,
    ::testing::Values(
        PushCase{"ImpulseByMass", false, ForceMode::Impulse, 2, Vec3(0, 3, 0), Vec3(0, 1.5f, 0), true},  // J / m
        PushCase{"ImpulseOnALightBody", false, ForceMode::Impulse, 0.5f, Vec3(1, 0, 2), Vec3(2, 0, 4), true},
        PushCase{"ForceOverOneStep", false, ForceMode::Force, 2, Vec3(0, 100, 0), Vec3(0, 100 * STEP / 2, 0),
                 false},  // F·dt / m
        PushCase{"AccelerationWhateverTheMass", false, ForceMode::Acceleration, 7, Vec3(0, 50, 0),
                 Vec3(0, 50 * STEP, 0), false},
        PushCase{"VelocityChangeWhateverTheMass", false, ForceMode::VelocityChange, 7, Vec3(0, 0, 3), Vec3(0, 0, 3),
                 true},
        // Turning: the same modes over the inertia (6 kg: I = 1, 12 kg: I = 2).
        PushCase{"TorqueImpulseByInertia", true, ForceMode::Impulse, 6, Vec3(0, 2, 0), Vec3(0, 2, 0), true},
        PushCase{"TorqueOverOneStep", true, ForceMode::Force, 12, Vec3(0, 0, 100), Vec3(0, 0, 100 * STEP / 2),
                 false},
        PushCase{"AngularAccelerationWhateverTheInertia", true, ForceMode::Acceleration, 12, Vec3(0, 0, 100),
                 Vec3(0, 0, 100 * STEP), false},
        PushCase{"AngularVelocityChangeWhateverTheInertia", true, ForceMode::VelocityChange, 6, Vec3(0, 0, 3),
                 Vec3(0, 0, 3), true}),
    [](const ::testing::TestParamInfo<PushCase>& info) { return info.param.name; });

TEST_F(RigidbodyFixture, FrozenPositionsIgnoreForcesAndSetVelocities) {
  Ground();
  Node* n = Box(Vec3(0, 0.5f, 0), Vec3(1), 1);
  auto* rb = n->GetComponent<Rigidbody>();
  rb->SetConstraints(FREEZE_POSITION_X | FREEZE_ROTATION_Z);
  Step(5);
  const float x = n->transform()->position().x;
  rb->AddForce(Vec3(500, 0, 300));
  rb->AddForce(Vec3(5, 0, 0), ForceMode::Impulse);
  rb->SetVelocity(Vec3(4, 0, 2));
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(rb->velocity().z, 2);
  rb->SetAngularVelocity(Vec3(0, 0, 5));
  EXPECT_EQ(rb->angularVelocity().z, 0);
  rb->AddTorque(Vec3(0, 0, 50), ForceMode::Impulse);
  Step(20);
  EXPECT_EQ(n->transform()->position().x, x);
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(rb->angularVelocity().z, 0);
  EXPECT_GT(n->transform()->position().z, 0.1f);
}

struct DragCase {
  const char* name;
  bool angular;  // angular drag on a spin, else drag on the velocity
  float drag;
  bool gravity;
  Vec3 start;
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyDrag : public RigidbodyFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(RigidbodyDrag, FollowsTheDampedVelocityFormula) {
  // v <- (v + a·dt)·max(0, 1 - c·dt) each step, the same for spin without the a·dt.
  const DragCase c = GetParam();
  Rigidbody* rb = FreeBox();
  rb->SetUseGravity(c.gravity);
  if (c.angular) {
    rb->SetAngularDrag(c.drag);
    rb->SetAngularVelocity(c.start);
  } else {
    rb->SetDrag(c.drag);
    rb->SetVelocity(c.start);
  }
  Vec3 v = c.start;
  const Vec3 a = c.gravity && !c.angular ? world().gravity() : Vec3(0);
  for (int i = 0; i < 20; ++i) {
    Step();
    v = (v + a * STEP) * std::max(0.0f, 1 - c.drag * STEP);
    const Vec3 got = c.angular ? rb->angularVelocity() : rb->velocity();
    ASSERT_NEAR(glm::length(got - v), 0, 1e-4f) << "step " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RigidbodyDrag,
                         ::testing::Values(DragCase{"Drag", false, 3, false, Vec3(4, 2, 0)},
                                           DragCase{"DragUnderGravity", false, 3, true, Vec3(4, 2, 0)},
                                           DragCase{"DragOfAFullStepStopsTheBody", false, 60, true, Vec3(10, 0, 0)},
                                           DragCase{"AngularDragDampsSpin", true, 5, false, Vec3(0, 4, 0)}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(RigidbodyFixture, AngularVelocityIsCapped) {
  Rigidbody* rb = FreeBox();
  EXPECT_EQ(rb->maxAngularVelocity(), 7);
  rb->SetAngularVelocity(Vec3(0, 0, 50));
  EXPECT_NEAR(rb->angularVelocity().z, 7, 1e-5f);
  rb->AddTorque(Vec3(0, 300, 0), ForceMode::Impulse);
  Step();
  EXPECT_NEAR(glm::length(rb->angularVelocity()), 7, 1e-4f);
  rb->SetMaxAngularVelocity(6.5f);
  rb->SetAngularVelocity(Vec3(0, -500, 0));
  Step(3);
  EXPECT_NEAR(rb->angularVelocity().y, -6.5f, 1e-4f);
}

TEST_F(RigidbodyFixture, MassChangeKeepsTheBodyAndScalesInertia) {
  Rigidbody* rb = FreeBox(1);
  rb->SetVelocity(Vec3(0, 1, 0));
  Step();
  const Vec3 inertia = rb->inertiaTensor();
  rb->SetMass(4);
  EXPECT_NEAR(rb->inertiaTensor().y, 4 * inertia.y, 1e-6f);
  EXPECT_NEAR(rb->velocity().y, 1, 1e-6f);
  rb->AddForce(Vec3(2, 0, 0), ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-6f);
  Step();
  EXPECT_NEAR(rb->node()->transform()->position().y, 5 + 2 * STEP, 1e-4f);
}

TEST_F(RigidbodyFixture, HeavierFeetSinkTheSameButPushHarder) {
  // Mass does not change free fall.
  Node* light = Ball(Vec3(-2, 5, 0), 0.5f, 1);
  Node* heavy = Ball(Vec3(2, 5, 0), 0.5f, 1000);
  Step(20);
  EXPECT_NEAR(light->transform()->position().y, heavy->transform()->position().y, 1e-5f);
  // It does change what a body hits: each runs at 2 m/s into a resting 1 kg ball.
  float pushed[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    Node* hitter = i == 0 ? light : heavy;
    Node* target = Ball(hitter->transform()->position() + Vec3(0, 0, 1.5f), 0.5f, 1, "Target");
    for (Node* n : {hitter, target}) n->GetComponent<Rigidbody>()->SetUseGravity(false);
    hitter->GetComponent<Rigidbody>()->SetVelocity(Vec3(0, 0, 2));
    Step(50);
    pushed[i] = target->GetComponent<Rigidbody>()->velocity().z;
  }
  // Momentum shared without bounce, m·2 / (m + 1): half the speed from its equal,
  // about all of it (and the contact's push-out) from the heavy one.
  EXPECT_NEAR(pushed[0], 1, 0.15f);
  EXPECT_GT(pushed[1], 1.8f);
}

TEST_F(RigidbodyFixture, CentreOfMassIsTheCollidersCentroid) {
  // Two equal boxes, one on the body's node and one on a child node 2 m along x.
  Node* n = Box(Vec3(0, 5, 0), Vec3(1), 3);
  Node* child = Node::Create("Child", n);
  child->transform()->SetLocalPosition(Vec3(2, 0, 0));
  child->AddComponent<BoxCollider>();
  auto* rb = n->GetComponent<Rigidbody>();
  EXPECT_NEAR(glm::length(rb->centerOfMass() - Vec3(1, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - Vec3(1, 5, 0)), 0, 1e-5f);
  // Parallel axes: each box 1.5 kg, I = 1.5/6 + 1.5·1² about the centre for y and z.
  EXPECT_NEAR(rb->inertiaTensor().x, 0.5f, 1e-4f);
  const Vec3 expected(0.5f, 2 * (0.25f + 1.5f), 2 * (0.25f + 1.5f));
  const Vec3 sorted = rb->inertiaTensorRotation() * rb->inertiaTensor();
  EXPECT_NEAR(std::fabs(sorted.y) + std::fabs(sorted.z), expected.y + expected.z, 1e-3f);
  // The node stays where it was.
  EXPECT_NEAR(glm::length(n->transform()->position() - Vec3(0, 5, 0)), 0, 1e-6f);
}

TEST_F(RigidbodyFixture, RotatedColliderGivesTheTrueInertia) {
  // A long box turned 90° about z on a child node: its long axis is the body's y axis.
  Node* n = Node::Create("Body");
  n->transform()->SetPosition(Vec3(0, 5, 0));
  Node* child = Node::Create("Bar", n);
  child->transform()->SetLocalRotation(math::AngleAxis(90, Vec3(0, 0, 1)));
  child->AddComponent<BoxCollider>()->SetSize(Vec3(2, 0.2f, 0.2f));
  auto* rb = n->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetAngularDrag(0);
  // Spinning about the long (world y) axis is easy; about x it is hard.
  rb->AddTorque(Vec3(0.01f, 0.01f, 0), ForceMode::Impulse);
  const float iLong = 1.0f / 12 * (0.04f + 0.04f);
  const float iAcross = 1.0f / 12 * (4 + 0.04f);
  EXPECT_NEAR(rb->angularVelocity().y, 0.01f / iLong, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.01f / iAcross, 1e-4f);
}

TEST_F(RigidbodyFixture, ExplicitCentreOfMassAndInertiaOverride) {
  Rigidbody* rb = FreeBox(2);
  rb->SetCenterOfMass(Vec3(0, -0.4f, 0));
  rb->SetInertiaTensor(Vec3(3));
  EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - Vec3(0, 4.6f, 0)), 0, 1e-5f);
  rb->SetMass(10);  // an explicit tensor stays as set
  EXPECT_NEAR(rb->inertiaTensor().x, 3, 1e-6f);
  rb->AddTorque(Vec3(0, 0, 6), ForceMode::Impulse);
  EXPECT_NEAR(rb->angularVelocity().z, 2, 1e-5f);
  rb->ResetCenterOfMass();
  EXPECT_NEAR(glm::length(rb->centerOfMass()), 0, 1e-6f);
  EXPECT_NEAR(glm::length(rb->node()->transform()->position() - Vec3(0, 5, 0)), 0, 1e-5f);
}

TEST_F(RigidbodyFixture, SetPositionTeleportsAndKeepsNestedBodiesInPlace) {
  Rigidbody* parent = FreeBox();
  Node* child = Box(Vec3(0, 7, 0), Vec3(0.5f), 1, parent->node(), "Child");
  child->GetComponent<Rigidbody>()->SetUseGravity(false);
  child->transform()->SetPosition(Vec3(0, 7, 0));
  parent->SetVelocity(Vec3(1, 0, 0));
  Step();
  const Vec3 childPos = child->transform()->position();
  parent->SetPosition(Vec3(10, 5, 0));
  EXPECT_NEAR(glm::length(parent->node()->transform()->position() - Vec3(10, 5, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(child->transform()->position() - childPos), 0, 1e-4f);
  EXPECT_NEAR(parent->velocity().x, 1, 1e-6f);
  parent->SetRotation(math::AngleAxis(90, Vec3(0, 1, 0)));
  EXPECT_NEAR(glm::length(child->transform()->position() - childPos), 0, 1e-4f);
  Step();
  EXPECT_NEAR(parent->position().x, 10 + STEP, 1e-4f);
  EXPECT_NEAR(glm::length(child->transform()->position() - childPos), 0, 1e-4f);
}

TEST_F(RigidbodyFixture, MovingTheNodeMovesTheBody) {
  Rigidbody* rb = FreeBox();
  rb->SetVelocity(Vec3(0, 0, 2));
  Step();
  rb->node()->transform()->SetPosition(Vec3(3, 3, 3));
  Step();
  EXPECT_NEAR(glm::length(rb->position() - Vec3(3, 3, 3 + 2 * STEP)), 0, 1e-4f);
}

TEST_F(RigidbodyFixture, NestedBodiesAreWrittenParentFirst) {
  // A falling parent and a child body resting relative to nothing: each node ends up
  // exactly where its own body is.
  Node* parent = Ball(Vec3(0, 10, 0), 0.5f, 1, "Parent");
  Node* child = Ball(Vec3(3, 10, 0), 0.5f, 1, "Child");
  child->SetParent(parent);
  child->GetComponent<Rigidbody>()->SetUseGravity(false);
  Step(20);
  EXPECT_NEAR(glm::length(child->transform()->position() - Vec3(3, 10, 0)), 0, 1e-4f);
  EXPECT_LT(parent->transform()->position().y, 9.5f);
}

TEST_F(RigidbodyFixture, KinematicBodyFollowsMovePositionAndPushes) {
  Ground();
  Node* pusher = Box(Vec3(-2, 0.5f, 0), Vec3(1), 1, nullptr, "Pusher");
  auto* k = pusher->GetComponent<Rigidbody>();
  k->SetIsKinematic(true);
  Node* ball = Ball(Vec3(0, 0.5f, 0));
  Step(5);
  for (int i = 0; i < 60; ++i) {
    k->MovePosition(Vec3(-2 + 0.05f * (i + 1), 0.5f, 0));
    Step();
  }
  EXPECT_NEAR(pusher->transform()->position().x, 1, 1e-4f);
  EXPECT_NEAR(k->velocity().x, 0.05f / STEP, 1e-2f);
  EXPECT_GT(ball->transform()->position().x, 1.9f);  // pushed ahead of the pusher
}

// Ways to take a falling body out of the simulation for a while.
struct HoldCase {
  const char* name;
  void (*hold)(Rigidbody&, bool);
};

void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }

class RigidbodyHold : public RigidbodyFixture, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(RigidbodyHold, AHeldBodyStaysWhereItWasAndFallsWhenLetGo) {
  Node* n = Ball(Vec3(0, 5, 0));
  auto* rb = n->GetComponent<Rigidbody>();
  Step(5);  // falling by now
  GetParam().hold(*rb, true);
  const float y = n->transform()->position().y;
  Step(10);
  EXPECT_EQ(n->transform()->position().y, y);
  GetParam().hold(*rb, false);
  Step(10);
  EXPECT_LT(n->transform()->position().y, y - 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RigidbodyHold,
    ::testing::Values(HoldCase{"Kinematic", [](Rigidbody& rb, bool on) { rb.SetIsKinematic(on); }},
                      HoldCase{"Disabled", [](Rigidbody& rb, bool on) { rb.SetEnabled(!on); }},
                      HoldCase{"FrozenHeight",
                               [](Rigidbody& rb, bool on) { rb.SetConstraints(on ? FREEZE_POSITION_Y : FREEZE_NONE); }}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

TEST_F(RigidbodyFixture, ContinuousDetectionStopsAFastBodyAtAThinWall) {
  Node* wall = Node::Create("Wall");
  wall->transform()->SetPosition(Vec3(5, 0, 0));
  wall->AddComponent<BoxCollider>()->SetSize(Vec3(0.05f, 4, 4));
  for (const bool continuous : {false, true}) {
    Node* ball = Ball(Vec3(0, continuous ? 1.0f : -1.0f, 0), 0.05f);
    auto* rb = ball->GetComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetCollisionDetectionMode(continuous ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete);
    rb->SetVelocity(Vec3(300, 0, 0));  // 6 m per step
    Step(3);
    if (continuous) {
      EXPECT_LT(ball->transform()->position().x, 5.0f);
      Step(10);  // held there: the next steps' contacts stop it
      EXPECT_LT(ball->transform()->position().x, 5.0f);
      EXPECT_LT(rb->velocity().x, 1.0f);
    } else {
      EXPECT_GT(ball->transform()->position().x, 5.0f);
    }
    Node::DestroyImmediate(ball);
  }
}

}  // namespace
}  // namespace eng::test
