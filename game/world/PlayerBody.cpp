// The ninja's body: joints, spring drive, postures, masses and collider offsets.
#include <algorithm>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Time.h"
#include "game/world/Player.h"

namespace game {
namespace {
// A posture angle that leaves the joint's previous one in place.
constexpr float KEEP = -100000.0f;
}  // namespace

// The array is built anew on each call, but its pointers lead to the ninja's own drives, so a
// write through them changes the real state.
std::array<JointDrive*, 9> Player::drives() {
  return {&spine1Drive, &thigh_l, &thigh_r, &calf_l, &calf_r, &foot_l, &foot_r, &upperArm_l, &upperArm_r};
}

// Several hinges sit on the same node, so the hips and shoulders are told apart by the name of the
// body each one connects to; knees and ankles come from the scene-set fields. Run this before
// MoveJoints, which skips a drive that has no joint.
void Player::Init() {
  if (eng::Rigidbody* pelvis = pelvis_rb.get()) {
    for (eng::HingeJoint* j : pelvis->node()->GetComponents<eng::HingeJoint>()) {
      eng::Rigidbody* other = j->connectedBody();
      const std::string name = other ? other->node()->name() : std::string();
      if (name.find("R Thigh") != std::string::npos) {
        thigh_r.joint = j;
      } else if (name.find("L Thigh") != std::string::npos) {
        thigh_l.joint = j;
      } else {
        // A pelvis hinge that is neither thigh counts as the spine, even one with no connected
        // body, whose name is empty here. On the spine below, an unmatched hinge is ignored
        // instead.
        spine1Drive.joint = j;
      }
    }
  }
  if (eng::Node* spine = spine1.get()) {
    for (eng::HingeJoint* j : spine->GetComponents<eng::HingeJoint>()) {
      eng::Rigidbody* other = j->connectedBody();
      const std::string name = other ? other->node()->name() : std::string();
      if (name.find("R UpperArm") != std::string::npos) {
        upperArm_r.joint = j;
      } else if (name.find("L UpperArm") != std::string::npos) {
        upperArm_l.joint = j;
      }
    }
  }
  calf_l.joint = hj_calf_l;
  calf_r.joint = hj_calf_r;
  foot_l.joint = hj_foot_l;
  foot_r.joint = hj_foot_r;
  for (JointDrive* d : drives()) {
    // Only the spring strength is taken from the scene's joint; the target angle restarts from the
    // JointSpring default.
    d->js = eng::JointSpring{};
    if (eng::HingeJoint* j = d->joint.get()) d->js.spring = j->spring().spring;
  }
  SetFeetMass(10);
}

void Player::MoveJoints() {
  const float dt = eng::Time::fixedDeltaTime();
  for (JointDrive* d : drives()) {
    // After a crash the targets freeze, yet the springs are still sent below, which is how the
    // weak values from PostureCrashed reach the joints.
    if (!mIsCrashed) {
      // Each step covers a share of the remaining angle. With a 0.02 s step and tp_t of 10 the
      // share is 0.2, so a target at 0 heading for 100 goes to 20, then 36. The clamp prevents
      // overshoot at high rates.
      d->js.targetPosition += (d->tp - d->js.targetPosition) * std::clamp(dt * d->tp_t, 0.0f, 1.0f);
    }
    if (eng::HingeJoint* j = d->joint.get()) j->SetSpring(eng::JointSpring{d->js.spring, 0, d->js.targetPosition});
  }
}

void Player::SetCenter(eng::Collider* collider, float z) {
  if (!collider) return;
  eng::Vec3 c = collider->center();
  c.z += z;
  collider->SetCenter(c);
}

// The offset is added to the present centres, so a second call shifts the colliders again instead
// of restoring them.
void Player::ChangeCollider(float z) {
  if (eng::Rigidbody* pelvis = pelvis_rb.get()) SetCenter(pelvis->node()->GetComponent<eng::BoxCollider>(), z);
  if (eng::Node* s = spine1.get()) {
    SetCenter(s->GetComponent<eng::BoxCollider>(), z);
    for (auto* c : s->GetComponentsInChildren<eng::CapsuleCollider>(true)) SetCenter(c, z);
  }
  if (eng::Node* h = head.get()) SetCenter(h->GetComponent<eng::SphereCollider>(), z);
  for (eng::HingeJoint* knee : {hj_calf_l.get(), hj_calf_r.get()}) {
    if (!knee) continue;
    // The leg capsules from the knee joint's node downwards move the opposite way to the trunk,
    // arms and head.
    for (auto* c : knee->node()->GetComponentsInChildren<eng::CapsuleCollider>(true)) SetCenter(c, -z);
  }
}

eng::HingeJoint* Player::AddHingeJoint(eng::Node* parent, eng::Node* child, float mass, const eng::Vec3& axis, float min,
                                       float max) {
  if (!parent || !child) return nullptr;
  auto* body = child->GetComponent<eng::Rigidbody>();
  if (!body) body = child->AddComponent<eng::Rigidbody>();
  body->SetMass(mass);
  auto* joint = parent->AddComponent<eng::HingeJoint>();
  // The anchor is expressed in the parent's local space, so the child's world position is
  // converted; the hinge then turns about the child's origin.
  joint->SetAnchor(parent->transform()->InverseTransformPoint(child->transform()->position()));
  joint->SetAxis(axis);
  joint->SetAutoConfigureConnectedAnchor(true);
  joint->SetUseSpring(true);
  joint->SetSpring(eng::JointSpring{0.5f, 0, 0});
  joint->SetUseMotor(false);
  joint->SetLimits(eng::JointLimits{min, max, 0});
  joint->SetUseLimits(true);
  joint->SetEnableCollision(false);
  joint->SetConnectedBody(body);
  return joint;
}

// Sets goals only: MoveJoints eases the joints towards them over later steps, and stops doing so
// after a crash. KEEP leaves a joint's earlier goal in force.
void Player::SetPosture(float spine, float thighs, float calves, float feet, float arms) {
  auto set = [](JointDrive& d, float v) {
    if (v != KEEP) d.tp = v;
  };
  set(spine1Drive, spine);
  set(thigh_l, thighs);
  set(thigh_r, thighs);
  set(calf_l, calves);
  set(calf_r, calves);
  set(foot_l, feet);
  set(foot_r, feet);
  set(upperArm_l, arms);
  set(upperArm_r, arms);
}

void Player::PostureSquat() {
  if (isGainer) {
    SetPosture(KEEP, 110, -75, 20, -40);
  } else {
    SetPosture(KEEP, 70, -80, 20, -40);
  }
}

void Player::PosturePushOff() {
  SetPosture(KEEP, -10, KEEP, isGainer ? 0 : KEEP, 180);
  SetFeetMass(10);
}

void Player::PostureJump() {
  SetPosture(KEEP, KEEP, 0, -45, KEEP);
  // These rates outlast this posture, so a later tuck or opening also moves the legs at these
  // speeds, the calves twice as fast as the thighs and feet.
  thigh_l.tp_t = thigh_r.tp_t = 10;
  calf_l.tp_t = calf_r.tp_t = 20;
  foot_l.tp_t = foot_r.tp_t = 10;
}

void Player::PostureTuck() { SetPosture(-45, 100, -130, -20, 45); }

void Player::PostureOpen() { SetPosture(-20, 10, -20, 10, 120); }

void Player::PostureLanded() {
  SetPosture(-10, KEEP, KEEP, 10, 0);
  upperArm_l.tp_t = upperArm_r.tp_t = 3;
  foot_l.js.spring = foot_r.js.spring = 200;
}

void Player::PostureCrashed() {
  // The order matters: all nine drives go limp first, then the spine and thighs are raised to 5 so
  // that the trunk keeps a little hold.
  for (JointDrive* d : drives()) d->js.spring = 0.5f;
  spine1Drive.js.spring = thigh_l.js.spring = thigh_r.js.spring = 5;
}

void Player::SetFeetMass(float mass) {
  if (auto* f = foot_l_rb.get()) f->SetMass(mass);
  if (auto* f = foot_r_rb.get()) f->SetMass(mass);
}

}  // namespace game
