/*
 * Sets the ninja up at start and gives the jump state machine its way out to the level, the HUD,
 * sounds and effects. Start fetches the shared managers first, then settles whether the ninja is a
 * gainer, because the jump set-up, the collider offset and the weapon depend on those answers. A
 * missing manager silences the sounds and makes level and hud return null. The two effect nodes
 * are held here, replaced one at a time and destroyed with the ninja.
 */
#include "game/world/Player.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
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
#include "game/world/CollisionCheck.h"

namespace game {

ENG_REGISTER(Player)

namespace {
// Puts the effect template `path` at `at` in place of the previous one in `slot`.
void PlaceEffect(const std::string& path, const eng::Vec3& at, eng::Ref<eng::Node>& slot) {
  // The old effect goes only once the new one exists, so a template that cannot be made leaves the
  // previous effect standing.
  if (eng::Node* e = ResCenter::InstantiateRes(path)) {
    e->transform()->SetPosition(at);
    if (eng::Node* old = slot.get()) eng::Node::Destroy(old);
    slot = e;
  }
}
}  // namespace

// mRig and mJudge are declared before mJump in the class, so both are already built when they are
// passed to it; keep that order.
Player::Player() : mJump(*this, mRig, mJudge) {}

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

void Player::Start() {
  mPrefs = PrefsManager::Instance();
  mGame = GameManager::Instance();
  mUI = UIManager::Instance();
  mAudio = AudioManager::Instance();
  // The progress store decides when there is one, the UI's flag is the fallback, and a running
  // tutorial overrides both by switching the gainer off.
  if (mPrefs) {
    isGainer = mPrefs->isGainer();
  } else if (UIManager* ui = mUI.get()) {
    isGainer = ui->isGainer;
  }
  if (TutorialManager::Instance()) isGainer = false;

  if (isGainer) {
    // The model turns round inside the ninja; the ninja's own axes stay.
    if (eng::Node* bip = mGO->Find("Bip001")) {
      eng::Vec3 e = bip->transform()->localEulerAngles();
      e.y = 180;
      bip->transform()->SetLocalEulerAngles(e);
      eng::Vec3 p = bip->transform()->localPosition();
      p.z = 0.26f;
      bip->transform()->SetLocalPosition(p);
    }
  }
  // isGainer must be final by this point, since the jump takes its value here and the collider
  // offset below is chosen from it.
  mJump.Init(isGainer);
  mRig.AddSupportBox(mGO);

  // The ninja moves only in its vertical plane.
  mIsX = std::fabs(glm::dot(eng::Vec3(0, 0, 1), mTrans->forward())) > 0.5f;
  // Facing along z locks x, and facing along x locks z. The dot product is taken without its sign,
  // so a forward of (0, 0, -1) gives 1 and counts as z, while (1, 0, 0) gives 0 and does not.
  if (eng::Rigidbody* pelvis = pelvis_rb.get()) {
    pelvis->SetConstraints(mIsX ? eng::FREEZE_POSITION_X : eng::FREEZE_POSITION_Z);
  }

  mRig.Init({head, spine1, pelvis_rb, foot_l_rb, foot_r_rb, hj_calf_l, hj_calf_r, hj_foot_l, hj_foot_r});
  mRig.ChangeCollider(isGainer ? PlayerRig::GAINER_OFFSET : PlayerRig::OFFSET);
  WearWeapon();
}

void Player::WearWeapon() {
  const int dec = mPrefs ? mPrefs->curDec() : 0;
  // Without a store the number is 0, so such a ninja carries no weapon.
  if (dec <= 0 || !spine1) return;
  if (eng::Node* weapon = ResCenter::InstantiateRes("Game/Weapon/Weapon_" + DataExtension::ToD2(dec))) {
    weapon->SetLayerRecursively(CollisionCheck::NINJA_LAYER);
    weapon->SetParent(spine1.get(), false);
    Weapon::SetGameWeapon(weapon->transform(), dec);
  }
}

void Player::OnDestroy() {
  // PlaceEffect does not parent the effects to the ninja, so they have to be destroyed explicitly.
  if (eng::Node* e = mEffect.get()) eng::Node::Destroy(e);
  if (eng::Node* e = mEffectLand.get()) eng::Node::Destroy(e);
}

void Player::End() {
  if (GameManager* game = mGame.get()) game->TryEnd();
}

GameManager* Player::level() const { return mGame.get(); }

UIGame* Player::hud() const {
  UIManager* ui = mUI.get();
  return ui ? ui->uiGame.get() : nullptr;
}

// The ninja's own sounds play only in a game with a progress store.
void Player::PlaySound(const char* name, float volume, float time) {
  if (mPrefs && mAudio) mAudio->PlaySound(name, volume, time, false);
}

void Player::StopSound(const char* name) {
  if (mPrefs && mAudio) mAudio->StopSound(name);
}

void Player::Scream() {
  const Ninja* ninja = mPrefs ? mPrefs->curNinja() : nullptr;
  // Gender 0, or no current ninja, gives the male scream; any other gender value gives the female
  // one.
  PlaySound(ninja && ninja->gender != 0 ? Audio::SCREAM_FEMALE : Audio::SCREAM_MALE, 1, 0.1f);
}

void Player::PlayBounceSound() {
  // Unlike PlaySound, this does not ask for a progress store, so bounces are heard wherever there
  // is an audio manager.
  if (mAudio) mAudio->PlaySound(Audio::BOUNCE);
}

void Player::ShowLandEffect(int grade, const eng::Vec3& at) {
  PlaceEffect("Game/Effect/Land_" + std::to_string(grade), at, mEffectLand);
}

void Player::ShowHitEffect(const eng::Vec3& at) {
  PlaceEffect("Game/Effect/Hit_" + std::to_string(eng::Random::Range(0, 4)), at, mEffect);
}

void Player::ReportState(nlohmann::json& out) const {
  // The current ninja is the level's, when there is a level.
  if (GameManager* game = mGame.get()) {
    // A ninja that is not the current one writes nothing, so it cannot overwrite the current
    // ninja's "player" entry.
    if (game->curPlayer() != this) return;
  }
  eng::Vec3 pelvis(0);
  if (pelvis_rb) pelvis = pelvis_rb->node()->transform()->position();
  out["player"] = {{"state", static_cast<int>(state())},
                     {"isLand", isLand()},
                     {"flipCount", flipCount()},
                     {"tuckCount", tuckCount()},
                     {"waitTime", waitTime()},
                     {"mul", mul()},
                     {"landDst", landDst()},
                     {"crashDst", crashDst()},
                     {"hasJumped", hasJumped()},
                     {"isGainer", isGainer},
                     {"onlyUseFoot", onlyUseFoot()},
                     {"eachBounce2Flips", eachBounce2Flips()},
                     {"pelvis", {pelvis.x, pelvis.y, pelvis.z}}};
}

}  // namespace game
