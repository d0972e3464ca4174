/*
 * Poses a ragdoll by steering hinge springs. Posture calls only store goal angles in the nine
 * drives; MoveJoints, run once per physics step, eases each spring target towards its goal and
 * writes it to the hinge. Changes to a drive's spring strength also wait for that step, while
 * masses, drags and constraints reach the bodies at once. Init has to run first, because it binds
 * the hinges and records the strengths that Tighten restores.
 */
#include "game/world/PlayerRig.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace game {
namespace {
// A posture angle that leaves the joint's previous one in place.
constexpr float KEEP = -100000.0f;

// Matches the text anywhere in the connected body's node name; a hinge connected to nothing never
// matches.
bool Names(eng::HingeJoint* j, const char* part) {
  eng::Rigidbody* other = j->connectedBody();
  return other && other->node()->name().find(part) != std::string::npos;
}
}  // namespace

PlayerRig::PlayerRig() {
  spine1Drive.tp_t = 10;
  upperArm_l.tp_t = upperArm_r.tp_t = 10;
}

// The order is part of the contract: Init stores mAuthoredSprings by position in this list and
// Tighten reads them back the same way.
std::array<JointDrive*, 9> PlayerRig::drives() {
  return {&spine1Drive, &thigh_l, &thigh_r, &calf_l, &calf_r, &foot_l, &foot_r, &upperArm_l, &upperArm_r};
}

void PlayerRig::Init(const Parts& parts) {
  mParts = parts;
  if (eng::Rigidbody* p = pelvis()) {
    for (eng::HingeJoint* j : p->node()->GetComponents<eng::HingeJoint>()) {
      if (Names(j, "R Thigh")) {
        thigh_r.joint = j;
      } else if (Names(j, "L Thigh")) {
        thigh_l.joint = j;
      } else {
        // Whatever pelvis hinge is not a thigh is taken as the spine, so with several such hinges
        // the last one wins.
        spine1Drive.joint = j;
      }
    }
  }
  if (eng::Node* spine = mParts.spine1.get()) {
    for (eng::HingeJoint* j : spine->GetComponents<eng::HingeJoint>()) {
      if (Names(j, "R UpperArm")) {
        upperArm_r.joint = j;
      } else if (Names(j, "L UpperArm")) {
        upperArm_l.joint = j;
      }
    }
  }
  calf_l.joint = mParts.kneeL;
  calf_r.joint = mParts.kneeR;
  foot_l.joint = mParts.ankleL;
  foot_r.joint = mParts.ankleR;
  size_t i = 0;
  for (JointDrive* d : drives()) {
    // A fresh spring drops the target and strength left by an earlier setup before the hinge's own
    // strength is read.
    d->js = eng::JointSpring{};
    if (eng::HingeJoint* j = d->joint.get()) d->js.spring = j->spring().spring;
    mAuthoredSprings[i++] = d->js.spring;
  }
  SetFeetMass(10);
}

void PlayerRig::MoveJoints() {
  const float dt = eng::Time::fixedDeltaTime();
  for (JointDrive* d : drives()) {
    // Closes a fixed share of the remaining gap. With a 0.02 s step and a rate of 10 the share is
    // 0.2, so a target at 0 with its goal at 110 moves to 22, then 39.6. The clamp keeps a long
    // step from overshooting the goal.
    if (!mLimp) d->js.targetPosition += (d->tp - d->js.targetPosition) * std::clamp(dt * d->tp_t, 0.0f, 1.0f);
    // Written even while limp, since this is how the weak springs set by Slacken reach the hinges.
    if (eng::HingeJoint* j = d->joint.get()) j->SetSpring(eng::JointSpring{d->js.spring, 0, d->js.targetPosition});
  }
}

void PlayerRig::SetCenter(eng::Collider* collider, float z) {
  if (!collider) return;
  eng::Vec3 c = collider->center();
  c.z += z;
  collider->SetCenter(c);
}

// Moves the trunk and head colliders by z and the capsules below the knees by -z. The shift is
// relative, so calls add up and a shift is undone by calling again with the opposite sign.
void PlayerRig::ChangeCollider(float z) {
  if (eng::Rigidbody* p = pelvis()) SetCenter(p->node()->GetComponent<eng::BoxCollider>(), z);
  if (eng::Node* s = mParts.spine1.get()) {
    SetCenter(s->GetComponent<eng::BoxCollider>(), z);
    for (auto* c : s->GetComponentsInChildren<eng::CapsuleCollider>(true)) SetCenter(c, z);
  }
  if (eng::Node* h = mParts.head.get()) SetCenter(h->GetComponent<eng::SphereCollider>(), z);
  for (eng::HingeJoint* knee : {mParts.kneeL.get(), mParts.kneeR.get()}) {
    if (!knee) continue;
    for (auto* c : knee->node()->GetComponentsInChildren<eng::CapsuleCollider>(true)) SetCenter(c, -z);
  }
}

// The hinge lives on the parent and the child is its connected body, the same layout Init
// searches. A body already on the child is reused with its mass overwritten; a null node yields
// null and changes nothing.
eng::HingeJoint* PlayerRig::AddHingeJoint(eng::Node* parent, eng::Node* child, float mass, const eng::Vec3& axis,
                                          float min, float max) {
  if (!parent || !child) return nullptr;
  auto* body = child->GetComponent<eng::Rigidbody>();
  if (!body) body = child->AddComponent<eng::Rigidbody>();
  body->SetMass(mass);
  auto* joint = parent->AddComponent<eng::HingeJoint>();
  // The pivot is the child's origin expressed in the parent's space, so the child turns about its
  // own joint end.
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

void PlayerRig::AddSupportBox(eng::Node* ninja) {
  eng::Node* svoosh = eng::Node::Create("Svoosh", ninja);
  svoosh->SetLayer(ninja->layer());
  svoosh->transform()->SetLocalRotation(eng::Quat(1, 0, 0, 0));
  // A unit box centred here has its top at local y -0.05, from -0.55 + 0.5.
  svoosh->transform()->SetLocalPosition(eng::Vec3(0, -0.55f, 0.48f));
  svoosh->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(1));
  mSvoosh = svoosh;
}

void PlayerRig::RemoveSupportBox() {
  // The box is deactivated, not destroyed, so a repeated call changes nothing.
  if (eng::Node* s = mSvoosh.get()) s->SetActive(false);
}

// Stores goals only, one angle for each left and right pair. Goals set while limp are kept and
// take effect after Tighten.
void PlayerRig::SetPosture(float spine, float thighs, float calves, float feet, float arms) {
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

void PlayerRig::PostureSquat(bool gainer) {
  if (gainer) {
    SetPosture(KEEP, 110, -75, 20, -40);
  } else {
    SetPosture(KEEP, 70, -80, 20, -40);
  }
}

// The knees keep the bend of the squat, and so do the feet outside gainer mode.
void PlayerRig::PosturePushOff(bool gainer) {
  SetPosture(KEEP, -10, KEEP, gainer ? 0 : KEEP, 180);
  SetFeetMass(10);
}

// These rates outlast the posture: at a 0.02 s step the calves close 40 percent of their gap and
// the thighs and feet 20 percent.
void PlayerRig::PostureJump() {
  SetPosture(KEEP, KEEP, 0, -45, KEEP);
  thigh_l.tp_t = thigh_r.tp_t = 10;
  calf_l.tp_t = calf_r.tp_t = 20;
  foot_l.tp_t = foot_r.tp_t = 10;
}

void PlayerRig::PostureTuck() { SetPosture(-45, 100, -130, -20, 45); }

void PlayerRig::PostureOpen() { SetPosture(-20, 10, -20, 10, 120); }

// The pelvis is released from its constraints but heavily damped, and the very heavy feet hold the
// body in place while the springs straighten it.
void PlayerRig::Settle() {
  if (eng::Rigidbody* p = pelvis()) {
    p->SetVelocity(eng::Vec3(0));
    p->SetConstraints(eng::FREEZE_NONE);
    p->SetDrag(20);
  }
  // The arms would catch on the ground the feet stand on.
  for (JointDrive* arm : {&upperArm_l, &upperArm_r}) {
    eng::Rigidbody* body = arm->joint ? arm->joint->connectedBody() : nullptr;
    if (!body) continue;
    eng::Node* n = body->node();
    // Follows first children only, for at most three nodes starting at the upper arm.
    for (int depth = 0; n && depth < 3; ++depth) {
      if (auto* c = n->GetComponent<eng::Collider>()) c->SetEnabled(false);
      n = n->childCount() > 0 ? n->GetChild(0) : nullptr;
    }
  }
  for (eng::Rigidbody* foot : {mParts.footL.get(), mParts.footR.get()}) {
    if (!foot) continue;
    foot->SetVelocity(eng::Vec3(0));
    foot->SetMass(1000);
    foot->SetDrag(5);
  }
  SetPosture(-10, KEEP, KEEP, 10, 0);
  upperArm_l.tp_t = upperArm_r.tp_t = 3;
  // The stiffer ankles last until Slacken or Tighten overwrites them.
  foot_l.js.spring = foot_r.js.spring = 200;
}

void PlayerRig::Slacken() {
  mLimp = true;
  // The weak value goes to every drive first; the spine and thighs are then raised to 5, so the
  // order of these two lines matters.
  for (JointDrive* d : drives()) d->js.spring = 0.5f;
  spine1Drive.js.spring = thigh_l.js.spring = thigh_r.js.spring = 5;
}

// Easing resumes from the frozen targets, so the pose does not jump. The foot strength set by
// Settle is replaced as well.
void PlayerRig::Tighten() {
  mLimp = false;
  size_t i = 0;
  for (JointDrive* d : drives()) d->js.spring = mAuthoredSprings[i++];
}

// Meant for one call per rig, because each call adds another set of arm hinges.
void PlayerRig::GoLimp() {
  if (eng::Rigidbody* p = pelvis()) p->SetConstraints(eng::FREEZE_NONE);
  Slacken();
  AddCrashLimbs();
}

void PlayerRig::AddCrashLimbs() {
  for (JointDrive* arm : {&upperArm_l, &upperArm_r}) {
    eng::Rigidbody* upper = arm->joint ? arm->joint->connectedBody() : nullptr;
    if (!upper) continue;
    eng::Node* upperNode = upper->node();
    eng::Node* forearm = upperNode->childCount() > 0 ? upperNode->GetChild(0) : nullptr;
    if (!forearm) continue;
    eng::Node* hand = forearm->childCount() > 0 ? forearm->GetChild(0) : nullptr;
    AddHingeJoint(upperNode, forearm, 0.7f, eng::Vec3(0, 1, 0), -135, 0);
    if (hand) AddHingeJoint(forearm, hand, 0.3f, eng::Vec3(0, 0, 1), -60, 60);
  }
}

void PlayerRig::SetFeetMass(float mass) {
  if (auto* f = mParts.footL.get()) f->SetMass(mass);
  if (auto* f = mParts.footR.get()) f->SetMass(mass);
}

void PlayerRig::Spin(const eng::Vec3& angularVelocity) {
  eng::Rigidbody* p = pelvis();
  if (!p) return;
  p->SetAngularVelocity(angularVelocity);
  // Of the pelvis's rotation relative to its parent only the turn about the parent's
  // y axis survives.
  eng::Node* parent = p->node()->parent();
  // Local angles of (10, 90, 5) become (0, 90, 0) under the parent's rotation.
  const float yaw = p->node()->transform()->localEulerAngles().y;
  const eng::Quat parentRot = parent ? parent->transform()->rotation() : eng::Quat(1, 0, 0, 0);
  p->SetRotation(parentRot * eng::math::Euler(0, yaw, 0));
}

// Without a right foot the left one stands in for it, so the midpoint is the left foot itself.
eng::Vec3 PlayerRig::FeetCenter() const {
  eng::Vec3 l = mParts.footL ? mParts.footL->node()->transform()->position() : eng::Vec3(0);
  eng::Vec3 r = mParts.footR ? mParts.footR->node()->transform()->position() : l;
  return (l + r) * 0.5f;
}

// Returns the zero vector when the head or left foot is absent, so callers cannot count on unit
// length.
eng::Vec3 PlayerRig::HeadFromFoot() const {
  if (!mParts.head || !mParts.footL) return eng::Vec3(0);
  return eng::math::SafeNormalize(mParts.head->transform()->position() - mParts.footL->node()->transform()->position());
}

}  // namespace game
