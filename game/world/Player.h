// The ninja: the component a character template carries. It sets the ragdoll up when
// it starts, hands touches, landings, hits and bounces to its jump state machine, and
// answers what the level, the missions, the HUD and the report read.
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collision.h"
#include "game/core/BaseComponent.h"
#include "game/world/JumpStateMachine.h"
#include "game/world/LandingJudge.h"
#include "game/world/PlayerRig.h"
#include "game/world/PlayerState.h"

namespace eng {
class Rigidbody;
class HingeJoint;
}  // namespace eng

namespace game {

class AudioManager;
class GameManager;
class PrefsManager;
class UIGame;
class UIManager;

class Player : public BaseComponent {
  ENG_COMPONENT(Player)
 public:
  // Scene-set body parts.
  eng::Ref<eng::Node> head;
  eng::Ref<eng::Node> spine1;
  eng::Ref<eng::Rigidbody> pelvis_rb;
  eng::Ref<eng::Rigidbody> foot_l_rb;
  eng::Ref<eng::Rigidbody> foot_r_rb;
  eng::Ref<eng::HingeJoint> hj_calf_l, hj_calf_r, hj_foot_l, hj_foot_r;

  bool isGainer = false;

  Player();
  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override { mJump.FixedUpdate(); }
  void OnDestroy() override;
  void ReportState(nlohmann::json& state) const override;

  void TouchDown() { mJump.TouchDown(); }
  void TouchUp() { mJump.TouchUp(); }
  void Land(const std::string& landObjName, const eng::Collision& contact) { mJump.Land(landObjName, contact); }
  void Crash() { mJump.Crash(); }
  void Crash(const std::string& part) { mJump.Crash(part); }
  void Crash(const std::string& part, const std::string& barrier, const eng::Vec3& point) {
    mJump.Crash(part, barrier, point);
  }
  void BounceToTarget(eng::Transform* origin, eng::Transform* target, eng::Node* collisionPart, float t) {
    mJump.BounceToTarget(origin, target, collisionPart, t);
  }
  // The attempt is over: the level takes its turn.
  void End();
  void StopAllInvoke() { CancelInvoke("End"); }

  // ---- what the level, missions and HUD read ----
  PlayerState state() const { return mJump.state(); }
  float jumpPassedTime() const { return mJump.jumpPassedTime(); }
  int tuckCount() const { return mJump.tuckCount(); }
  float waitTime() const { return mJump.waitTime(); }
  float mul() const { return mJudge.mul(); }
  bool landOnPile() const { return mJudge.landOnPile(); }
  float landDst() const { return mJudge.landDst(); }
  bool landOnGrass() const { return mJudge.landOnGrass(); }
  bool landOnTheDeck() const { return mJudge.landOnTheDeck(); }
  bool landOnTheGate() const { return mJudge.landOnTheGate(); }
  bool hitNet() const { return mJudge.hitNet(); }
  float crashDst() const { return mJudge.crashDst(); }
  bool hitRock() const { return mJudge.hitRock(); }
  float flipInterval() const { return mJump.flipInterval(); }
  bool isLand() const { return !mJump.isCrashed(); }
  int flipCount() const { return mJump.flipCount(); }
  bool canChangeGainer() const { return mJump.state() == PlayerState::Stand; }
  bool hasJumped() const { return mJump.hasJumped(); }
  bool onlyUseFoot() const { return mJump.onlyUseFoot(); }
  bool hitCarp() const { return mJudge.hitCarp(); }
  bool eachBounce2Flips() const { return mJump.eachBounce2Flips(); }
  bool isCrashed() const { return mJump.isCrashed(); }
  float startSquatTime() const { return mJump.startSquatTime(); }
  float startJumpTime() const { return mJump.startJumpTime(); }
  bool launched() const { return mJump.launched(); }
  float spinSpeed() const { return mJump.spinSpeed(); }

  PlayerRig& rig() { return mRig; }
  const LandingJudge& judge() const { return mJudge; }

  // ---- for the state machine: the level, the HUD, sounds and effects ----
  GameManager* level() const;
  UIGame* hud() const;
  void PlaySound(const char* name, float volume = 1, float time = 0);
  void StopSound(const char* name);
  void Scream();
  void PlayBounceSound();
  void ShowLandEffect(int grade, const eng::Vec3& at);
  void ShowHitEffect(const eng::Vec3& at);

 private:
  void WearWeapon();

  PrefsManager* mPrefs = nullptr;
  eng::Ref<GameManager> mGame;
  eng::Ref<UIManager> mUI;
  AudioManager* mAudio = nullptr;
  // The ninja faces along the world's z axis (its sideways axis is the world's x).
  bool mIsX = true;
  eng::Ref<eng::Node> mEffect, mEffectLand;

  PlayerRig mRig;
  LandingJudge mJudge;
  JumpStateMachine mJump;
};

}  // namespace game
