// The ninja's ragdoll: its nine spring-driven hinges and the postures they follow,
// the masses, drags and collider offsets of each phase of a jump, the support box
// under the standing ninja and the loose limbs of a crash.
#pragma once
#include <array>

#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/physics/JointTypes.h"

namespace eng {
class Collider;
class HingeJoint;
class Node;
class Rigidbody;
}  // namespace eng

namespace game {

// One driven joint: its spring drive, the posture angle and the follow rate.
struct JointDrive {
  eng::Ref<eng::HingeJoint> joint;
  eng::JointSpring js;  // written to the joint every physics step
  float tp = 0;         // posture angle, degrees
  float tp_t = 5;       // follow rate, per second
};

class PlayerRig {
 public:
  // The body parts the character template names.
  struct Parts {
    eng::Ref<eng::Node> head, spine1;
    eng::Ref<eng::Rigidbody> pelvis, footL, footR;
    eng::Ref<eng::HingeJoint> kneeL, kneeR, ankleL, ankleR;
  };

  // Collider shift while standing, normal and gainer mode.
  static constexpr float OFFSET = 0.071f;
  static constexpr float GAINER_OFFSET = 0.03f;

  JointDrive spine1Drive, thigh_l, thigh_r, calf_l, calf_r, foot_l, foot_r, upperArm_l, upperArm_r;

  PlayerRig();
  // Finds the hip, spine and shoulder joints by their connected bodies, copies the
  // authored spring strengths and makes the feet heavy.
  void Init(const Parts& parts);
  // One physics step of every drive towards its posture; a limp body keeps its targets.
  void MoveJoints();
  void ChangeCollider(float z);
  static void SetCenter(eng::Collider* collider, float z);
  // Turns `child` into a jointed body of `mass` hanging from `parent`.
  static eng::HingeJoint* AddHingeJoint(eng::Node* parent, eng::Node* child, float mass, const eng::Vec3& axis,
                                        float min, float max);
  // spine1, thigh_l, thigh_r, calf_l, calf_r, foot_l, foot_r, upperArm_l, upperArm_r.
  std::array<JointDrive*, 9> drives();

  // The invisible box the standing ninja rests on, until its first squat.
  void AddSupportBox(eng::Node* ninja);
  void RemoveSupportBox();

  // Postures and the body changes that come with them.
  void PostureSquat(bool gainer);
  void PosturePushOff(bool gainer);
  void PostureJump();
  void PostureTuck();
  void PostureOpen();
  // Stops and anchors the body where it touched down, arms without colliders.
  void Settle();
  // Weak springs and frozen targets: a body that hit something stops holding its
  // posture against it. Tighten gives the springs back (a good landing followed).
  void Slacken();
  void Tighten();
  // Slack, with the pelvis free and the forearms and hands loose.
  void GoLimp();
  void SetFeetMass(float mass);

  // The flight spin, with the body held in its vertical plane.
  void Spin(const eng::Vec3& angularVelocity);
  eng::Rigidbody* pelvis() const { return mParts.pelvis.get(); }
  eng::Vec3 FeetCenter() const;
  // From the left foot to the head, normalised; flips are counted from its turns.
  eng::Vec3 HeadFromFoot() const;
  bool limp() const { return mLimp; }
  const Parts& parts() const { return mParts; }

 private:
  void SetPosture(float spine, float thighs, float calves, float feet, float arms);
  void AddCrashLimbs();

  Parts mParts;
  std::array<float, 9> mAuthoredSprings{};
  eng::Ref<eng::Node> mSvoosh;
  bool mLimp = false;
};

}  // namespace game
