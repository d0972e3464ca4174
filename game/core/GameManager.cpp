/*
 * Progress through a stage rests on two values: mCount, the index of the current spawn, and
 * mIsFinal, which tells the final's pass over the spawns from the levels' pass. NextLevel and
 * TryRetry change mCount and call InitLevel, which enters the final or ends the stage when the
 * count runs out, activates the spawn and lets InitReference rewire ninja, shadow, camera and HUD.
 * TryEnd closes an attempt and either advances or opens a panel. The sea depends on mCount too, so
 * TryChangSea has to follow a move to another spawn. Without a GameMain the scene runs alone and
 * stores nothing.
 */
#include "game/core/GameManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ForBTest.h"
#include "game/core/GameMain.h"
#include "game/data/Data.h"
#include "game/data/PrefsManager.h"
#include "game/missions/SpecialMission.h"
#include "game/screens/UIGame.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/ui/UIManager.h"
#include "game/world/CameraFollow.h"
#include "game/world/MaterialAccess.h"
#include "game/world/Player.h"
#include "game/world/Shadow.h"
#include "game/world/Spawn.h"

namespace game {

ENG_REGISTER(GameManager)

void GameManager::Describe(eng::FieldVisitor& v) {
  v.Field("spawns", spawns);
  v.Field("cam", cam);
  v.Field("shadow", shadow);
  v.Field("addColor", addColor);
  v.Field("ninja", ninja);
  v.Field("testBTest", testBTest);
  v.Field("bTest", bTest);
  v.Field("useFixedUpdate", useFixedUpdate);
  v.Field("sea", sea);
  v.Field("useSpawns2", useSpawns2);
  v.Field("spawns2", spawns2);
  v.Field("normalScenery", normalScenery);
  v.Field("simpleScenery", simpleScenery);
}

// testBTest counts only when the scene runs without a GameMain.
bool GameManager::isBTest() const { return bTest || (!mGameMain && testBTest); }

Spawn* GameManager::currentSpawn() const {
  // mCount can step past the list when a stage ends, so callers must accept null.
  return mCount >= 0 && mCount < static_cast<int>(spawns.size()) ? spawns[mCount].get() : nullptr;
}

UIGame* GameManager::Hud() const {
  UIManager* ui = mUI.get();
  return ui ? ui->uiGame.get() : nullptr;
}

void GameManager::Start() {
  mUI = UIManager::Instance();
  mGameMain = GameMain::Instance();
  if (GameMain* g = mGameMain.get()) {
    mPrefs = PrefsManager::Instance();
    mAudio = AudioManager::Instance();
    // A stored level of 6 is outside the levels, and InitLevel turns it into the start of the
    // final.
    mCount = g->curLevel;
    if (mAudio && mPrefs) {
      // Clamped because the stage indexes the music table directly.
      const int stage = std::clamp(mPrefs->curStage(), 0, Audio::STAGE_COUNT - 1);
      mAudio->PlayMusic(Audio::BGMs[stage], 1);
    }
  } else {
    mIsNormal = false;
  }
  TryChangSea();
  // The swap must precede InitLevel, which takes its spawn from `spawns`. It needs both scenery
  // nodes, so that one set never appears with the other's scenery.
  if ((GameMain::UseSimpleLevel() || (!mGameMain && useSpawns2)) && !spawns2.empty() && normalScenery &&
      simpleScenery) {
    spawns = spawns2;
    normalScenery->SetActive(false);
    simpleScenery->SetActive(true);
  }
  mMission = node()->AddComponent<SpecialMission>();
  InitLevel();
  if (UIGame* hud = Hud()) hud->InitMission();
}

void GameManager::OnDestroy() {
  AudioManager::TryStopMusic();
  AudioManager::TryStopAllSounds();
  SceneSingleton<GameManager>::OnDestroy();
}

void GameManager::InitLevel() {
  // Reaching 6 the first time starts the final; reaching it again during the final ends the stage.
  // Stations 0 to 4 of the six-jump final advance below this limit and skip the block.
  if (mCount >= LEVEL_COUNT) {
    if (mIsFinal) {
      if (mIsNormal) {
        if (UIManager* ui = mUI.get()) ui->ShowUILoading();
        if (GameMain* g = mGameMain.get()) g->FirstCompleteScene();
      }
      return;
    }
    mIsFinal = true;
    if (isBTest()) {
      mCount = BOUNCE_FINAL_SPAWN;
      if (ForBTest* bt = bTest.get()) bt->ShowBounce();
    } else {
      mCount = 0;
      // mCount has just gone from 6, which leaves the sea unturned, to 0, which turns it.
      TryChangSea();
    }
  }
  if (mIsNormal && mPrefs) {
    // The final is stored as level 6 at its first station. Stations 1 to 5 store nothing, since
    // their index would overwrite it with an ordinary level.
    if (!mIsFinal) {
      mPrefs->SetCurLevel(mCount);
    } else if (mCount == 0 || isBTest()) {
      mPrefs->SetCurLevel(FINAL_LEVEL);
    }
  }
  if (Spawn* s = currentSpawn()) {
    s->node()->SetActive(true);
    s->Init();
  }
  InitReference();
}

void GameManager::InitReference() {
  Spawn* s = currentSpawn();
  mCurPlayer = s ? s->player.get() : nullptr;
  Player* p = mCurPlayer.get();
  if (p) MaterialAccess::SetColorInChildren(p->node(), "_SceneColor", addColor);
  if (Shadow* sh = shadow.get()) sh->target = p && p->pelvis_rb ? p->pelvis_rb->node() : nullptr;
  if (CameraFollow* c = cam.get()) c->Init(s);
  // A finger held across the change does not reach the new ninja: its release is dropped by
  // TouchUp.
  mIsDown = false;
  if (UIGame* hud = Hud()) {
    // The total is kept at stations 1 to 5 of the six-jump final, where only the single score is
    // reset.
    if (!mIsFinal || mCount == 0 || isBTest()) hud->ResetTotalSocre();
    hud->ResetSocre();
  }
}

void GameManager::TouchDown() {
  if (mIsDown) return;
  if (Player* p = mCurPlayer.get()) p->TouchDown();
  mIsDown = true;
}

void GameManager::TouchUp() {
  if (!mIsDown) return;
  if (Player* p = mCurPlayer.get()) p->TouchUp();
  mIsDown = false;
}

void GameManager::NextLevel() {
  // The last station of the six-jump final stays visible, as no spawn follows it.
  if (!(is3Missions() && mCount >= LAST_STATION)) {
    if (Spawn* s = currentSpawn()) s->node()->SetActive(false);
  }
  // Both values are taken before InitLevel, which may set mIsFinal and so change the answers.
  const bool finalUnderWay = mIsFinal;
  const bool sixJump = is3Missions();
  ++mCount;
  TryChangSea();
  // The tracker is not reset between stations, so its marks cover the whole six-jump run.
  if (!(finalUnderWay && sixJump)) {
    if (SpecialMission* m = mMission.get()) m->Init();
  }
  InitLevel();
  if (UIGame* hud = Hud()) hud->InitMission();
  // True only for the call that switched to the final. After level 5, mCount becomes 6 and
  // InitLevel sets it to 0 or leaves 6, by kind of final.
  const bool entered = !finalUnderWay && mIsFinal && ((mCount == 0 && !isBTest()) || (mCount == BOUNCE_FINAL_SPAWN && isBTest()));
  if (entered) {
    if (UIManager* ui = mUI.get()) ui->TryShowUIHint();
  }
}

// Skipping level 5 leads into the final; skipping the final ends the stage, or does nothing when
// the scene runs without a GameMain.
void GameManager::SkipLevel() {
  if (!mIsFinal) {
    NextLevel();
  } else if (mIsNormal) {
    if (UIManager* ui = mUI.get()) ui->ShowUILoading();
    if (GameMain* g = mGameMain.get()) g->FirstCompleteScene();
  }
}

void GameManager::TryRetry() {
  if (Player* p = mCurPlayer.get()) p->StopAllInvoke();
  if (!mIsFinal || isBTest()) {
    Retry();
  } else {
    // After the last station mCount may be 6, which can select no station; 5 finds the one still
    // visible so that it can be hidden.
    mCount = std::min(mCount, LAST_STATION);
    if (Spawn* s = currentSpawn()) s->node()->SetActive(false);
    mCount = 0;
    TryChangSea();
    InitLevel();
  }
  if (SpecialMission* m = mMission.get()) m->Init();
  if (UIGame* hud = Hud()) hud->InitMission();
}

void GameManager::Retry() {
  if (Spawn* s = currentSpawn()) s->RecreatePlayer();
  // Has to follow the recreation, because mCurPlayer, the shadow and the camera still refer to the
  // old ninja.
  InitReference();
}

void GameManager::TryAddStopCount() {
  Player* p = mCurPlayer.get();
  // An attempt given up before jumpPassedTime() reaches 1 does not count towards the next advert.
  if (p && p->jumpPassedTime() >= 1.0f && mIsNormal) {
    if (GameMain* g = mGameMain.get()) g->AddStopCount();
  }
}

void GameManager::TryEnd() {
  if (mIsNormal) {
    if (GameMain* g = mGameMain.get()) g->AddStopCount();
  }
  // Stations 0 to 4 advance whether or not the ninja landed.
  if (mIsFinal && mCount < LAST_STATION && !isBTest()) {
    NextLevel();
    return;
  }
  Player* p = mCurPlayer.get();
  const bool landed = p && p->isLand();
  // The six-jump final reports nothing per station: its run ends on the results.
  if (mIsNormal && mPrefs && !is3Missions()) {
    Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, landed ? FlurryKey::LEVEL_SURVIVE : FlurryKey::LEVEL_FAIL,
                          mPrefs->curLevelID(), mPrefs->curLevelID());
  }
  if ((mIsFinal || landed) && mPrefs) {
    const int level = mPrefs->curLevel();
    const int stage = mPrefs->curStage();
    const Level* row = mPrefs->curLevelData();
    // The chest takes the place of the results: at level 3 from stage 1 on, or at the final of any
    // stage, given a score of at least score2. Outside the final, landing is required as well.
    if (((level == 3 && stage > 0) || level == FINAL_LEVEL) && row && GetScore() >= row->score2 && mPrefs->isLastUnlock()) {
      if (UIManager* ui = mUI.get()) ui->ShowUIChest();
      return;
    }
  }
  ShowUIFinal();
}

void GameManager::ShowUIFinal() {
  Player* p = mCurPlayer.get();
  // The final counts as landed whatever the last jump did.
  const bool isLand = mIsFinal ? true : (p && p->isLand());
  if (UIManager* ui = mUI.get()) ui->ShowUIFinal(isLand);
  if (UIGame* hud = Hud()) hud->InitMission();
}

float GameManager::GetMultiplier(const eng::Vec3& position) const {
  Spawn* s = currentSpawn();
  return s ? s->GetMultiplier(position) : 1.0f;
}

bool GameManager::IsMissionSuccess(int id) const {
  SpecialMission* m = mMission.get();
  return m && m->IsMissionSuccess(id);
}

bool GameManager::CanChangeGainer() const {
  Player* p = mCurPlayer.get();
  return p && p->canChangeGainer();
}

int GameManager::GetScore() const {
  UIGame* hud = Hud();
  return hud ? hud->GetScore() : 0;
}

// Each use defines a method that calls the tracker's method of the same name, so a new mark needs
// that name declared in both classes.
#define FORWARD_MARK(Name)                                \
  void GameManager::Name() {                              \
    if (SpecialMission* m = mMission.get()) m->Name();    \
  }
FORWARD_MARK(HeadShot)
FORWARD_MARK(PassHole)
FORWARD_MARK(CrashOnSteps)
FORWARD_MARK(LandOnSteps)
FORWARD_MARK(LandOnTheRoof)
FORWARD_MARK(LandOnTheChair)
FORWARD_MARK(LandOnThePurpleFloor)
FORWARD_MARK(BounceOnTheParasol)
#undef FORWARD_MARK

void GameManager::InFrontOfTarget(const eng::Vec3& position) {
  Spawn* s = currentSpawn();
  if (s && s->InFront(position)) {
    if (SpecialMission* m = mMission.get()) m->InFrontOfTarget();
  }
}

void GameManager::BehindTarget(const eng::Vec3& position) {
  Spawn* s = currentSpawn();
  if (s && s->IsBehind(position)) {
    if (SpecialMission* m = mMission.get()) m->BehindTarget();
  }
}

void GameManager::CrashBehindTarget(const eng::Vec3& position) {
  Spawn* s = currentSpawn();
  if (s && s->IsBehind(position)) {
    if (SpecialMission* m = mMission.get()) m->CrashBehindTarget();
  }
}

void GameManager::TryChangSea() {
  eng::Node* seaNode = sea.get();
  if (!seaNode) return;
  // Rotation and wave sign change together: index 3 gives 180 degrees and +0.08 for the first
  // speed, index 1 gives 0 degrees and -0.08.
  const bool turned = mCount == 0 || mCount == 3 || mCount == 4 || mCount == 5;
  seaNode->transform()->SetRotation(eng::math::AngleAxis(turned ? 180.0f : 0.0f, eng::Vec3(0, 1, 0)));
  const float sign = turned ? 1.0f : -1.0f;
  MaterialAccess::SetFloat(seaNode, "_WaveSpeed1", 0.08f * sign);
  MaterialAccess::SetFloat(seaNode, "_WaveSpeed2", 0.2f * sign);
  MaterialAccess::SetFloat(seaNode, "_WaveSpeed3", 0.3f * sign);
}

void GameManager::ReportState(nlohmann::json& state) const {
  state["level"] = {{"mCount", mCount}, {"isFinal", mIsFinal}, {"isBTest", isBTest()}, {"is3Missions", is3Missions()}};
}

}  // namespace game
