#include "game/world/Player.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/DataExtension.h"
#include "game/data/PrefsManager.h"
#include "game/data/Weapon.h"
#include "game/screens/UIGame.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "game/services/ResCenter.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/UIManager.h"

namespace game {

ENG_REGISTER(Player)

namespace {
constexpr float kDt = 0.02f;
}  // namespace

Player::Player() {
  spine1Drive.tp_t = 10;
  upperArm_l.tp_t = upperArm_r.tp_t = 10;
}

void Player::Describe(eng::FieldVisitor& v) {
  v.Field("head", head);
  v.Field("spine1", spine1);
  v.Field("pelvis_rb", pelvis_rb);
  v.Field("foot_l_rb", foot_l_rb);
  v.Field("foot_r_rb", foot_r_rb);
  v.Field("hj_calf_l", hj_calf_l);
  v.Field("hj_calf_r", hj_calf_r);
  v.Field("hj_foot_l", hj_foot_l);
  v.Field("hj_foot_r", hj_foot_r);
}

float Player::Now() const { return eng::Time::time(); }

eng::Vec3 Player::Forward() const { return mTrans->forward(); }

eng::Vec3 Player::FeetCenter() const {
  eng::Vec3 l = foot_l_rb ? foot_l_rb->node()->transform()->position() : eng::Vec3(0);
  eng::Vec3 r = foot_r_rb ? foot_r_rb->node()->transform()->position() : l;
  return (l + r) * 0.5f;
}

void Player::Start() {
  mPrefs = PrefsManager::Instance();
  mGame = GameManager::Instance();
  mUI = UIManager::Instance();
  mAudio = AudioManager::Instance();
  if (mPrefs) {
    isGainer = mPrefs->isGainer();
  } else {
    mIsNormal = false;
    if (UIManager* ui = mUI.get()) isGainer = ui->isGainer;
  }
  if (TutorialManager::Instance()) isGainer = false;

  if (isGainer) {
    if (eng::Node* bip = mGO->Find("Bip001")) {
      eng::Vec3 e = bip->transform()->localEulerAngles();
      e.y = 180;
      bip->transform()->SetLocalEulerAngles(e);
      eng::Vec3 p = bip->transform()->localPosition();
      p.z = 0.26f;
      bip->transform()->SetLocalPosition(p);
    }
    mJumpForce *= 0.8f;
  }

  eng::Node* svoosh = eng::Node::Create("Svoosh", mGO);
  svoosh->SetLayer(mGO->layer());
  svoosh->transform()->SetLocalRotation(eng::Quat(1, 0, 0, 0));
  svoosh->transform()->SetLocalPosition(eng::Vec3(0, -0.55f, 0.48f));
  svoosh->AddComponent<eng::BoxCollider>()->SetSize(eng::Vec3(1));
  mSvoosh = svoosh;

  mIsX = std::fabs(glm::dot(eng::Vec3(0, 0, 1), Forward())) > 0.5f;
  if (eng::Rigidbody* pelvis = pelvis_rb.get()) {
    pelvis->SetConstraints(mIsX ? eng::FREEZE_POSITION_X : eng::FREEZE_POSITION_Z);
  }

  Init();
  ChangeCollider(isGainer ? mGainerOffset : mOffset);

  if (mPrefs && mPrefs->curDec() > 0 && spine1) {
    const int dec = mPrefs->curDec();
    if (eng::Node* weapon = ResCenter::InstantiateRes("Game/Weapon/Weapon_" + DataExtension::ToD2(dec))) {
      weapon->SetLayerRecursively(8);
      weapon->SetParent(spine1.get(), false);
      Weapon::SetGameWeapon(weapon->transform(), dec);
    }
  }
}

void Player::OnDestroy() {
  if (eng::Node* e = mEffect.get()) eng::Node::Destroy(e);
  if (eng::Node* e = mEffectLand.get()) eng::Node::Destroy(e);
}

float Player::jumpPassedTime() const { return mStartJumpTime < 0.1f ? 0.0f : Now() - mStartJumpTime; }

void Player::PlaySound(const char* name, float volume, float time, bool loop) {
  if (mPrefs && mAudio) mAudio->PlaySound(name, volume, time, loop);
}

void Player::StopSound(const char* name) {
  if (mPrefs && mAudio) mAudio->StopSound(name);
}

// ---- physics step ----------------------------------------------------------

void Player::FixedUpdate() {
  const float dt = eng::Time::fixedDeltaTime();
  switch (mState) {
    case PlayerState::Stand:
      if (mIsTouchDown) {
        mIsTouchDown = false;
        Squat();
      }
      break;
    case PlayerState::Squat:
      if (Now() - mStartSquatTime > 2.0f) {
        Crashed();
      } else if (mIsTouchUp) {
        mIsTouchUp = false;
        Jump();
      }
      break;
    case PlayerState::Jumped:
      if (mLand) {
        HitGround();
        mLand = false;
      } else {
        FlightStep(dt);
      }
      break;
    case PlayerState::Jumping:
    case PlayerState::Landed:
      break;
  }
  if (mState != PlayerState::Jumped) {
    if (eng::Rigidbody* pelvis = pelvis_rb.get()) pelvis->AddForce(eng::Vec3(0, UP_PUSH * dt, 0), eng::ForceMode::Force);
  }
  MoveJoints();
  if (mState != PlayerState::Landed) CountFlips();
}

void Player::FlightStep(float dt) {
  eng::Rigidbody* pelvis = pelvis_rb.get();
  if (!pelvis) return;
  if (mIsTouchDown) {
    mIsTouchDown = false;
    if (mWaitTime < 0) mWaitTime = Now() - mStartJumpTime;
    ++mTuckCount;
    mSpinSpeed = SPIN_TUCK;
    pelvis->SetMaxAngularVelocity(mMaxAngularSpeed);
    PostureTuck();
  }
  if (mIsTouchUp) {
    mIsTouchUp = false;
    mSpinSpeed = SPIN_OPEN;
    PostureOpen();
  }
  pelvis->SetAngularVelocity(mTrans->right() * mSpinSpeed * (isGainer ? 1.0f : -1.0f));
  // Keep the body in its plane: of the pelvis's rotation relative to its parent only
  // the turn about the parent's y axis survives.
  eng::Node* parent = pelvis->node()->parent();
  const float yaw = pelvis->node()->transform()->localEulerAngles().y;
  const eng::Quat parentRot = parent ? parent->transform()->rotation() : eng::Quat(1, 0, 0, 0);
  pelvis->SetRotation(parentRot * eng::math::Euler(0, yaw, 0));
  (void)dt;
}

void Player::CountFlips() {
  if (!head || !foot_l_rb) return;
  const eng::Vec3 v = eng::math::SafeNormalize(head->transform()->position() - foot_l_rb->node()->transform()->position());
  if (v.y < -0.9f && mIsUp) {
    mIsUp = false;
    ++mFlipCount;
    if (mFlipCount > 1) mFlipInterval = Now() - mLastFlipTime;
    mLastFlipTime = Now();
    if (UIManager* ui = mUI.get()) {
      if (UIGame* hud = ui->uiGame.get()) hud->AddScore(mFlipCount * 10);
    }
    PlaySound(Audio::ROLL);
  } else if (v.y > 0.9f && !mIsUp) {
    mIsUp = true;
  }
}

// ---- squat and jump ----------------------------------------------------------

void Player::Squat() {
  if (eng::Node* s = mSvoosh.get()) s->SetActive(false);
  mStartSquatTime = Now();
  ChangeCollider(-(isGainer ? mGainerOffset : mOffset));
  mState = PlayerState::Squat;
  PostureSquat();
  if (isGainer) {
    if (eng::Rigidbody* pelvis = pelvis_rb.get()) {
      pelvis->AddForce(-Forward() * 400.0f * kDt * 1.8f, eng::ForceMode::Impulse);
      pelvis->AddForce(eng::Vec3(0, -1, 0) * 300.0f * kDt * 1.8f, eng::ForceMode::Impulse);
    }
  }
}

void Player::Jump() {
  PlaySound(Audio::JUMP);
  mHasJumped = true;
  mState = PlayerState::Jumping;
  mStartJumpTime = Now();
  PosturePushOff();
  Invoke("JumpStep2", 0.15f, [this] { JumpStep2(); });
  if (isGainer) {
    if (eng::Rigidbody* pelvis = pelvis_rb.get()) pelvis->AddForce(Forward() * 900.0f * kDt, eng::ForceMode::Impulse);
  }
}

void Player::JumpStep2() {
  // A crash during the push-off has already ended the attempt.
  if (mState == PlayerState::Landed) return;
  mState = PlayerState::Jumped;
  PostureJump();
  if (UIManager* ui = mUI.get()) {
    if (UIGame* hud = ui->uiGame.get()) hud->StartCount();
  }
  Invoke("JumpStep3", 0.1f, [this] { JumpStep3(); });
}

void Player::JumpStep3() {
  if (mState == PlayerState::Landed) return;
  SetFeetMass(1);
  eng::Rigidbody* pelvis = pelvis_rb.get();
  if (!pelvis) return;
  const eng::Vec3 dir = eng::math::SafeNormalize(pelvis->node()->transform()->position() - FeetCenter());
  pelvis->AddForce(dir * mJumpForce * kDt, eng::ForceMode::Impulse);
  mLaunched = true;
}

}  // namespace game
