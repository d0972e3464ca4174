#include <btBulletDynamicsCommon.h>

#include "PhysicsFixture.h"

namespace eng::test {
namespace {

// A kinematic base at the origin and a light limb (0.1 × 0.5 × 0.1 m) hanging from
// a hinge about the world z axis through the base's origin.
class HingeFixture : public PhysicsFixture {
 protected:
  void Build(float limbMass = 0.5f, bool gravity = false) {
    base = Node::Create("Base");
    base->AddComponent<BoxCollider>()->SetSize(Vec3(0.2f));
    baseBody = base->AddComponent<Rigidbody>();
    baseBody->SetIsKinematic(true);
    limb = Box(Vec3(0, -0.25f, 0), Vec3(0.1f, 0.5f, 0.1f), limbMass, nullptr, "Limb");
    limbBody = limb->GetComponent<Rigidbody>();
    limbBody->SetUseGravity(gravity);
    limbBody->SetAngularDrag(0);
    joint = base->AddComponent<HingeJoint>();
    joint->SetConnectedBody(limbBody);
    joint->SetAxis(Vec3(0, 0, 1));
  }
  // The limb's rotation about world z, degrees.
  float LimbAngle() const {
    const Vec3 down = limb->transform()->rotation() * Vec3(0, -1, 0);
    return std::atan2(down.x, -down.y) * kRad2Deg;
  }
  // Sets the limb turning about the pivot at `w` rad/s (its centre moving with it).
  void Spin(float w) {
    limbBody->SetAngularVelocity(Vec3(0, 0, w));
    limbBody->SetVelocity(glm::cross(Vec3(0, 0, w), limbBody->worldCenterOfMass()));
  }
  void Spring(float k, float d, float target) {
    joint->SetUseSpring(true);
    joint->SetSpring({k, d, target});
  }

  Node* base = nullptr;
  Node* limb = nullptr;
  Rigidbody* baseBody = nullptr;
  Rigidbody* limbBody = nullptr;
  HingeJoint* joint = nullptr;
};

TEST_F(HingeFixture, AngleIsZeroAtCreationAndFollowsTheRightHandRule) {
  Build();
  // Start the limb off at 20 degrees: that pose is the hinge's zero.
  limb->transform()->RotateAround(Vec3(0), Vec3(0, 0, 1), 20);
  Step();
  EXPECT_NEAR(joint->angle(), 0, 0.01f);

  // The connected body turning +30° about the axis (in A's frame) reads +30.
  limbBody->SetRotation(math::AngleAxis(50, Vec3(0, 0, 1)));
  limbBody->SetPosition(math::AngleAxis(50, Vec3(0, 0, 1)) * Vec3(0, -0.25f, 0));
  EXPECT_NEAR(joint->angle(), 30, 0.01f);

  // Turning the base instead turns the connected body the other way relative to it.
  limbBody->SetRotation(math::AngleAxis(20, Vec3(0, 0, 1)));
  limbBody->SetPosition(math::AngleAxis(20, Vec3(0, 0, 1)) * Vec3(0, -0.25f, 0));
  baseBody->SetRotation(math::AngleAxis(15, Vec3(0, 0, 1)));
  EXPECT_NEAR(joint->angle(), -15, 0.01f);
}

TEST_F(HingeFixture, AngleKeepsCountingPastHalfATurn) {
  Build();
  Step();
  limbBody->SetIsKinematic(true);
  for (int deg = 10; deg <= 200; deg += 10) {
    limbBody->SetRotation(math::AngleAxis(static_cast<float>(deg), Vec3(0, 0, 1)));
    Step();
  }
  EXPECT_NEAR(joint->angle(), 200, 0.05f);
}

TEST(BulletHingeSign, GetHingeAngleIsMinusOursUnlessReferencedToA) {
  // Bullet's own angle for B turned +30° about A's z axis, in both sign modes.
  btCompoundShape shape;
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &shape, btVector3(1, 1, 1));
  btRigidBody a(info), b(info);
  const btTransform frame = btTransform::getIdentity();
  btHingeConstraint plain(a, b, frame, frame, false);
  btHingeConstraint referenced(a, b, frame, frame, true);
  b.setCenterOfMassTransform(btTransform(btQuaternion(btVector3(0, 0, 1), 30 * kDeg2Rad)));
  EXPECT_NEAR(plain.getHingeAngle() * kRad2Deg, -30, 1e-3);
  EXPECT_NEAR(referenced.getHingeAngle() * kRad2Deg, 30, 1e-3);
}

struct SpringCase {
  float spring, damper, target;
  HingeJoint::DrivePath path;
};

class HingeSpring : public HingeFixture, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(HingeSpring, DrivesTheBodyToItsTarget) {
  const SpringCase c = GetParam();
  Build();
  Spring(c.spring, c.damper, c.target);
  Step(250);
  EXPECT_EQ(joint->lastDrivePath(), c.path);
  EXPECT_NEAR(joint->angle(), c.target, 1.0f);
  // A positive angle is a positive turn of the connected body about the axis.
  EXPECT_NEAR(LimbAngle(), c.target, 1.0f);
  EXPECT_NEAR(joint->velocity(), 0, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeSpring,
                         ::testing::Values(SpringCase{2000, 0, 60, HingeJoint::DrivePath::ImplicitSpring},
                                           SpringCase{200, 2, -45, HingeJoint::DrivePath::ImplicitSpring},
                                           SpringCase{20, 1, 30, HingeJoint::DrivePath::ImplicitSpring},
                                           SpringCase{5, 0.2f, 40, HingeJoint::DrivePath::TorqueSpring},
                                           SpringCase{0.5f, 0.2f, -20, HingeJoint::DrivePath::TorqueSpring}));

struct RecurrenceCase {
  float spring, damper;
  HingeJoint::DrivePath path;
};

class HingeRecurrence : public HingeFixture, public ::testing::WithParamInterface<RecurrenceCase> {};

// The hinge steps like the spring-damper torque k·(target − angle) − d·ω on the limb's
// inertia about the pivot: the implicit path as implicit Euler (the motor's target
// velocity and CFM are derived from it), the torque path as symplectic Euler.
TEST_P(HingeRecurrence, StepsLikeASpringDamper) {
  const RecurrenceCase c = GetParam();
  Build();
  const float target = 40 * kDeg2Rad;
  Spring(c.spring, c.damper, target * kRad2Deg);
  const float inertia = limbBody->inertiaTensor().z + 0.5f * 0.25f * 0.25f;
  float theta = 0, omega = 0;
  float worst = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    const float err = target - theta;
    if (c.path == HingeJoint::DrivePath::ImplicitSpring) {
      omega = (inertia * omega + STEP * c.spring * err) / (inertia + STEP * STEP * c.spring + STEP * c.damper);
    } else {
      omega += STEP / inertia * (c.spring * err - c.damper * omega);
    }
    theta += STEP * omega;
    const float diff = std::fabs(joint->angle() - theta * kRad2Deg);
    // From rest the first step is exactly the recurrence's.
    if (i == 0) {
      EXPECT_LT(diff, 0.01f);
    }
    worst = std::max(worst, diff);
  }
  EXPECT_EQ(joint->lastDrivePath(), c.path);
  // Later steps lose a little: a body turning fast in one step sheds the part of its
  // centre's velocity that no longer runs round the pivot (cos of the step's turn).
  EXPECT_LT(worst, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeRecurrence,
                         ::testing::Values(RecurrenceCase{500, 1, HingeJoint::DrivePath::ImplicitSpring},
                                           RecurrenceCase{60, 0, HingeJoint::DrivePath::ImplicitSpring},
                                           RecurrenceCase{2, 0, HingeJoint::DrivePath::TorqueSpring},
                                           RecurrenceCase{0.5f, 0.05f, HingeJoint::DrivePath::TorqueSpring}));

TEST_F(HingeFixture, StiffSpringHoldsALightLimbAgainstGravity) {
  Build(0.3f, true);
  Spring(300, 3, 90);
  Step(150);
  // Gravity's torque m·g·l = 0.3·9.81·0.25 sags the limb by about that over k.
  const float sag = 0.3f * 9.81f * 0.25f / 300 * kRad2Deg;
  EXPECT_NEAR(joint->angle(), 90 - sag, 0.5f);
  EXPECT_NEAR(joint->velocity(), 0, 1.0f);
  // The pivot holds.
  const Vec3 top = limb->transform()->TransformPoint(Vec3(0, 0.25f, 0));
  EXPECT_LT(glm::length(top), 0.005f);
}

TEST_F(HingeFixture, FollowsATargetMovedEveryStep) {
  Build(0.3f, true);
  Spring(300, 0, 0);
  float target = 0;
  for (int i = 0; i < 150; ++i) {
    target += (70 - target) * 0.1f;  // a tenth of the way each step
    joint->SetSpring({300, 0, target});
    Step();
  }
  EXPECT_NEAR(joint->angle(), 70, 1.0f);
}

struct LimitCase {
  float spring, target, min, max, expected;
};

class HingeLimit : public HingeFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HingeLimit, SpringStopsAtTheLimit) {
  const LimitCase c = GetParam();
  Build();
  joint->SetUseLimits(true);
  joint->SetLimits({c.min, c.max, 0});
  Spring(c.spring, c.spring * 0.01f, c.target);
  float furthest = 0;
  for (int i = 0; i < 200; ++i) {
    Step();
    if (std::fabs(joint->angle()) > std::fabs(furthest)) furthest = joint->angle();
  }
  EXPECT_NEAR(joint->angle(), c.expected, 1.0f);
  // The overshoot past the limit stays within about one step of motion.
  EXPECT_LT(std::fabs(furthest) - std::fabs(c.expected), 10.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, HingeLimit,
                         ::testing::Values(LimitCase{2000, 90, -30, 45, 45}, LimitCase{200, -90, -30, 45, -30},
                                           LimitCase{5, 60, -10, 20, 20}, LimitCase{200, 10, -30, 45, 10}));

TEST_F(HingeFixture, LimitsHoldWithoutASpring) {
  Build(0.5f, true);
  joint->SetUseLimits(true);
  joint->SetLimits({-20, 20, 0});
  Spin(6);
  // The limb swings between the limits; it never gets far past either.
  float lo = 0, hi = 0;
  for (int i = 0; i < 150; ++i) {
    Step();
    lo = std::min(lo, joint->angle());
    hi = std::max(hi, joint->angle());
  }
  EXPECT_NEAR(hi, 20, 7.0f);
  EXPECT_GT(lo, -27.0f);
}

TEST_F(HingeFixture, LimitBouncinessSendsTheLimbBack) {
  for (const float bounciness : {0.0f, 0.5f, 1.0f}) {
    Build();
    joint->SetUseLimits(true);
    joint->SetLimits({-20, 20, bounciness});
    Spin(3);
    float slowest = 0;
    for (int i = 0; i < 15; ++i) {
      Step();
      slowest = std::min(slowest, joint->velocity() * kDeg2Rad);
    }
    EXPECT_NEAR(slowest, -3 * bounciness, 0.3f) << "bounciness " << bounciness;
    Node::DestroyImmediate(base);
    Node::DestroyImmediate(limb);
  }
}

TEST_F(HingeFixture, MotorReachesItsTargetVelocity) {
  Build();
  joint->SetUseMotor(true);
  joint->SetMotor({90, 50});
  Step(50);
  EXPECT_EQ(joint->lastDrivePath(), HingeJoint::DrivePath::Motor);
  EXPECT_NEAR(joint->velocity(), 90, 1.0f);
  EXPECT_NEAR(limbBody->angularVelocity().z * kRad2Deg, 90, 1.0f);
}

TEST_F(HingeFixture, BreaksPastItsBreakForce) {
  Build(1.0f, true);
  joint->SetBreakForce(5);  // the limb's weight, 9.81 N, is more
  Ref<HingeJoint> ref(joint);
  Step();  // breaks in the step; the component goes at the end of the frame
  EXPECT_FALSE(ref);
  EXPECT_EQ(base->GetComponent<HingeJoint>(), nullptr);
  const float y = limb->transform()->position().y;
  Step(10);
  EXPECT_LT(limb->transform()->position().y, y - 0.05f);  // falling freely
}

TEST_F(HingeFixture, UnbreakableByDefault) {
  Build(1.0f, true);
  limbBody->AddForce(Vec3(1e5f, 0, 0), ForceMode::Impulse);
  Step(5);
  EXPECT_FALSE(joint->isBroken());
  EXPECT_NE(base->GetComponent<HingeJoint>(), nullptr);
}

TEST_F(PhysicsFixture, NestedLimbsHoldAPostureUnderGravity) {
  // A kinematic hip with thigh, calf and foot bodies on nested child nodes, each hinged
  // to its parent's body about x, springs asking for a squat.
  Node* hip = Node::Create("Hip");
  hip->transform()->SetPosition(Vec3(0, 2, 0));
  hip->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f, 0.2f, 0.2f));
  hip->AddComponent<Rigidbody>()->SetIsKinematic(true);
  struct Part {
    const char* name;
    float length, mass, target;
  };
  const Part parts[] = {{"Thigh", 0.45f, 2, 70}, {"Calf", 0.45f, 1.2f, -80}, {"Foot", 0.2f, 0.5f, 20}};
  Node* parent = hip;
  float parentLength = 0.2f;
  std::vector<HingeJoint*> joints;
  for (const Part& p : parts) {
    Node* n = Node::Create(p.name, parent);
    n->transform()->SetLocalPosition(Vec3(0, -parentLength, 0));
    auto* box = n->AddComponent<BoxCollider>();
    box->SetSize(Vec3(0.12f, p.length, 0.12f));
    box->SetCenter(Vec3(0, -p.length / 2, 0));
    n->AddComponent<Rigidbody>()->SetMass(p.mass);
    auto* j = parent->AddComponent<HingeJoint>();
    j->SetConnectedBody(n->GetComponent<Rigidbody>());
    j->SetAnchor(Vec3(0, -parentLength, 0));
    j->SetAxis(Vec3(1, 0, 0));
    j->SetUseSpring(true);
    j->SetSpring({1500, 15, p.target});
    joints.push_back(j);
    parent = n;
    parentLength = p.length;
  }
  Step(150);
  for (size_t i = 0; i < joints.size(); ++i) {
    EXPECT_NEAR(joints[i]->angle(), parts[i].target, 3.0f) << parts[i].name;
    EXPECT_NEAR(joints[i]->velocity(), 0, 1.0f) << parts[i].name;
  }
  // Each node sits where its own body is, nested or not: the calf's top is at the
  // thigh's knee.
  Node* thigh = hip->Find("Thigh");
  Node* calf = thigh->Find("Calf");
  EXPECT_LT(glm::length(thigh->transform()->TransformPoint(Vec3(0, -0.45f, 0)) - calf->transform()->position()), 0.005f);
}

TEST_F(PhysicsFixture, HingeToTheWorldPinsTheAnchor) {
  Node* n = Box(Vec3(1, 2, 0), Vec3(0.1f, 0.6f, 0.1f), 1, nullptr, "Pendulum");
  auto* j = n->AddComponent<HingeJoint>();
  j->SetAxis(Vec3(0, 0, 1));
  j->SetAnchor(Vec3(0, 0.3f, 0));
  n->GetComponent<Rigidbody>()->SetVelocity(Vec3(2, 0, 0));
  Step(60);
  EXPECT_LT(glm::length(n->transform()->TransformPoint(Vec3(0, 0.3f, 0)) - Vec3(1, 2.3f, 0)), 0.01f);
  EXPECT_EQ(j->connectedAnchor(), Vec3(1, 2.3f, 0));
  EXPECT_GT(std::fabs(j->angle()), 5.0f);
}

}  // namespace
}  // namespace eng::test
