/*
 * Builds the results screen for one attempt from a single Init call. New bests and missions are
 * written to the record straight away, while the bar, the grade, the marks and their sounds are
 * queued on mSequence, so the order of the Init steps is also the order of the show. mGrade,
 * mScoreReward and mMissionReward carry the outcome from step to step. The queued callbacks hold a
 * Ref to the screen and test it, since they run later. OnDisable stops the show and gives the
 * stage's camera back.
 */
#include "game/screens/UIFinal.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UITweener.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/DataExtension.h"
#include "game/data/Level.h"
#include "game/data/LevelInfo.h"
#include "game/data/PrefsManager.h"
#include "game/rewards/EffectGold.h"
#include "game/screens/UIFinalSteps.h"
#include "game/screens/UIGame.h"
#include "game/world/CameraFollow.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/UIManager.h"
#include "game/ui/WidgetExtension.h"

namespace game {

ENG_REGISTER(UIFinal)

using namespace uifinal;

namespace {
// Where the lower block and the unlock-character button sit with one mission row and
// with the three rows of a six-jump final.
constexpr float BOTTOM_Y = 68, BOTTOM_Y_3 = 0;
constexpr float UNLOCK_Y = 84, UNLOCK_Y_3 = 16;
constexpr float MID_Y = -64, MID_Y_3 = -32;
}  // namespace

void UIFinal::Describe(eng::FieldVisitor& v) {
  v.Field("score", score);
  v.Field("best", best);
  v.Field("newBest", newBest);
  v.Field("level", level);
  v.Field("progress", progress);
  v.Field("progressAll", progressAll);
  v.Field("levels", levels);
  v.Field("levelTweens", levelTweens);
  v.Field("starTweens", starTweens);
  v.Field("starParticles", starParticles);
  v.Field("effect", effect);
  v.Field("hint", hint);
  v.Field("hintArrow", hintArrow);
  v.Field("missions", missions);
  v.Field("missionTexts", missionTexts);
  v.Field("completes", completes);
  v.Field("unCompletes", unCompletes);
  v.Field("mid", mid);
  v.Field("gold1", gold1);
  v.Field("gold2", gold2);
  v.Field("darts", darts);
  v.Field("dartIcon", dartIcon);
  v.Field("dartsEffects", dartsEffects);
  v.Field("btnNext", btnNext);
  v.Field("btnRetry", btnRetry);
  v.Field("btnHome", btnHome);
  v.Field("btnUnlockCha", btnUnlockCha);
  v.Field("bottomBtn", bottomBtn);
  v.Field("bottom", bottom);
  v.Field("card", card);
}

// Tests from the highest threshold down, which relies on score1 <= score2 <= score3. Reaching a
// threshold exactly is enough: with 100, 200 and 300, a score of 200 is grade 2 and 99 is grade 0.
int UIFinal::GetGrade(int s, const Level& row) {
  if (s >= row.score3) return 3;
  if (s >= row.score2) return 2;
  if (s >= row.score1) return 1;
  return 0;
}

void UIFinal::TakeSingletons() {
  if (mHasInit) return;
  // Set before the lookups, so a singleton that is absent now is not looked up again later.
  mHasInit = true;
  mAudio = AudioManager::Instance();
  mPrefs = PrefsManager::Instance();
  mUI = UIManager::Instance();
  mGame = GameManager::Instance();
  mGameMain = GameMain::Instance();
}

// mStoreOk is set in Init, so until then the answer is false.
bool UIFinal::IsLastUnlock() const { return mStoreOk && mPrefs && mPrefs->isLastUnlock(); }

UIGame* UIFinal::Hud() const {
  UIManager* ui = mUI.get();
  return ui ? ui->uiGame.get() : nullptr;
}

// Without a UIManager this falls back to the node's own transform position, and without a node to
// zero.
eng::Vec3 UIFinal::UIPos(eng::Node* n) const {
  if (!n) return eng::Vec3(0);
  if (UIManager* ui = mUI.get()) return ui->GetUILocalPos(n);
  return n->transform()->position();
}

eng::Vec3 UIFinal::HudCoin() const {
  UIGame* hud = Hud();
  return hud ? hud->GetGoldLocalPos() : eng::Vec3(0);
}

// Swings between scale 1 and `to` without end, so callers keep the returned tween for OnDisable to
// kill. A null node gives an empty tween.
eng::Tween UIFinal::Pulse(eng::Node* n, float to, float duration) {
  if (!n) return eng::Tween();
  eng::Tween t = TweenHelper::DOScaleNew(n->transform(), 1, to, duration);
  return TweenHelper::SetYoyo(t, -1);
}

eng::Tween UIFinal::Pop(eng::Node* n, float from) {
  if (!n) return eng::Tween();
  return TweenHelper::DOScaleBig(n->transform(), from, 0.4f);
}

// The order of the steps matters. TakeSingletons comes first because the rest reads what it finds.
// InitBar comes before the landed and crashed steps because ShowHint places its arrow by mPosXs.
// InitMissions follows them because it reads mGrade, and PayGold follows both because it is told
// whether they changed the record.
void UIFinal::Init(bool isLand) {
  TakeSingletons();
  mIsLand = isLand;
  ++mInitCount;
  HoldWorld();
  const bool three = mGame && mGame->is3Missions();
  SetLocalY(bottom.get(), three ? BOTTOM_Y_3 : BOTTOM_Y);
  SetLocalY(btnUnlockCha.get(), three ? UNLOCK_Y_3 : UNLOCK_Y);
  if (eng::Widget* c = card.get()) {
    // The card's own height is read once, -1 meaning not yet, so repeated calls do not add up: the
    // card is that height with one mission row and 68 more with three.
    if (mCardHeight < 0) mCardHeight = c->height();
    c->SetHeight(mCardHeight + (three ? BOTTOM_Y - BOTTOM_Y_3 : 0));
  }

  if (GameMain* gm = mGameMain.get()) gm->TryShowBanner();
  if (mAudio) mAudio->PauseMusic();
  mShouldShowUIRate = false;

  // A store without the level table cannot judge a pass: grade against an empty row
  // and leave the progress alone.
  const Level* row = mPrefs ? mPrefs->curLevelData() : nullptr;
  mStoreOk = mPrefs && row;
  if (mPrefs && !row) {
    eng::Log::Warning("UIFinal: no level data for the current level; nothing is paid, recorded or unlocked");
  }
  const Level empty;
  const Level& data = row ? *row : empty;
  LevelInfo scratch;
  // The scratch record lets the steps below write as usual while the store stays untouched.
  LevelInfo& info = mStoreOk ? mPrefs->curLevelInfo() : scratch;
  // This is a copy, and oldBest a value, because the steps below write through info; both must be
  // taken before them.
  const LevelInfo before = info;
  const int oldBest = info.maxScore;

  InitBar(data, oldBest);

  // Clears any scale that an earlier pulse left on the buttons.
  SetScale(btnNext ? btnNext->node() : nullptr, 1);
  SetScale(btnRetry.get(), 1);
  WidgetExtension::SetText(best.get(), BEST_TEXT + std::to_string(oldBest));
  SetActive(best.get(), true);
  SetActive(level.get(), false);
  SetActive(newBest.get(), false);
  SetActive(hint.get(), false);
  SetActive(hintArrow.get(), false);
  SetActive(dartIcon.get(), false);
  // Callbacks still waiting in the previous sequence would act on the newly filled screen.
  mSequence.Kill();
  mSequence = eng::Tweens::NewSequence();
  mSequence.SetTarget(node());
  mScoreReward = 0;
  mMissionReward = 0;
  mMissionCoinStart = eng::Vec3(0);

  if (isLand) {
    InitLanded(data, info, oldBest);
  } else {
    InitCrashed();
  }
  InitMissions(data, info);
  PayGold(info != before);
  InitDarts();
  InitProgression(data, info, oldBest);
  if (eng::Sprite* next = btnNext.get()) next->SetSpriteName(IsLastUnlock() ? SKIP_SPRITE : NEXT_SPRITE);
}

void UIFinal::InitBar(const Level& row, int oldBest) {
  // A full bar stands for 1.2 times the top threshold, and for at least 1 so that an empty row
  // does not divide by zero. With score3 = 300 the bar ends at 360: a score2 of 180 lies at 0.5, x
  // = 0, and score3 at about 0.83, x = 233.
  const float max = std::max(row.score3 * 1.2f, 1.0f);
  const int thresholds[2] = {row.score2, row.score3};
  for (int k = 0; k < 2; ++k) {
    mVals[k] = DataExtension::Clamp(thresholds[k] / max, 0.0f, 1.0f);
    mPosXs[k] = mVals[k] * BAR_WIDTH - BAR_WIDTH / 2;
    mHasShowed[k] = false;
    Hold(At(levelTweens, k));
    SetLocalX(At(levels, k), mPosXs[k]);
    SetActive(At(starParticles, k), false);
    eng::Sprite* star = At(starTweens, k);
    if (!star) continue;
    // A threshold that an earlier best had reached keeps its star hidden, and UpdateBar then skips
    // the star and its burst.
    const bool reachedBefore = oldBest >= thresholds[k];
    star->node()->SetActive(!reachedBefore);
    if (reachedBefore) continue;
    for (eng::UITweener* tw : star->node()->GetComponents<eng::UITweener>()) {
      if (auto* move = dynamic_cast<eng::TweenPosition*>(tw)) {
        move->from = eng::Vec3(mPosXs[k], 0, 0);
        // Both ends get the mark's x, so the star moves straight up or down; the end height is the
        // one already set on the tween.
        move->to = eng::Vec3(mPosXs[k], move->to.y, 0);
      }
      Hold(tw);
    }
  }
}

// Called as the bar fills. mHasShowed lets a mark fire once per Init, and since the test is "at or
// past", an update that jumps over both marks fires both.
void UIFinal::UpdateBar(float value) {
  for (int k = 0; k < 2; ++k) {
    if (mHasShowed[k] || value < mVals[k]) continue;
    mHasShowed[k] = true;
    eng::Sprite* star = At(starTweens, k);
    if (star && star->node()->activeSelf()) {
      for (eng::UITweener* tw : star->node()->GetComponents<eng::UITweener>()) tw->PlayForward();
      PlayEffect(At(starParticles, k));
    }
    if (eng::TweenScale* tw = At(levelTweens, k)) tw->PlayForward();
  }
}

void UIFinal::InitLanded(const Level& row, LevelInfo& info, int oldBest) {
  UIGame* hud = Hud();
  // A missing HUD counts as a score of 0.
  const int s = hud ? hud->GetScore() : 0;
  WidgetExtension::SetText(score.get(), SCORE_TEXT + std::to_string(s));
  const float max = std::max(row.score3 * 1.2f, 1.0f);
  // This is both the bar's final fill and the length of the animation, so a higher score fills for
  // longer: 180 against a score3 of 300 gives 0.5 for both.
  const float end = DataExtension::Clamp(s / max, 0.0f, 1.0f);
  if (mAudio) mAudio->PlaySound(Audio::SCORE_UP, 0.7f);

  eng::Ref<UIFinal> self(this);
  const int loops = DataExtension::ToEven(end / 0.06f);
  mSequence.AppendCallback([self, loops, end] {
    UIFinal* f = self.get();
    // loops serves as a gate for very short fills; the pulse itself is given end as its length.
    if (!f || !f->progressAll || loops < 2) return;
    f->mBarTween.Kill();
    f->mBarTween = TweenHelper::DOPulse(f->progressAll->transform(), 1.02f, 0.06f, end);
  });
  if (eng::ProgressBar* bar = progress.get()) {
    eng::Ref<eng::ProgressBar> barRef(bar);
    auto follow = [self, barRef] {
      if (self && barRef) self->UpdateBar(barRef->value());
    };
    // The marks are checked on completion as well as on updates, so one that lies exactly at the
    // final value is not missed.
    mSequence.Append(TweenHelper::DOValue(bar, 0, end, end).OnUpdate(follow).OnComplete(follow));
  } else {
    // Without a bar an equal wait keeps the sound and the grade on time.
    mSequence.AppendInterval(end);
  }
  // Queued right behind the fill, so the rising sound stops when the bar does.
  mSequence.AppendCallback([self] {
    if (self && self->mAudio) self->mAudio->StopSound(Audio::SCORE_UP);
  });

  mGrade = GetGrade(s, row);
  if (eng::Sprite* g = level.get()) g->SetSpriteName(GRADE_SPRITES[mGrade]);
  static constexpr const char* SOUNDS[4] = {nullptr, Audio::NICE_TRY, Audio::PASSED, Audio::PERFECT};
  const int id = mPrefs ? mPrefs->curLevelID() : 0;
  if (mGrade == 3 && mStoreOk) Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_PERFECT, id, id);
  // A pass starts at score2, so a grade 1 landing still gets the hint and the retry pulse.
  if (s < row.score2) {
    ShowHint();
    mBtnRetryTween = Pulse(btnRetry.get(), 1.1f, 0.4f);
  } else {
    if (mStoreOk) {
      Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_WIN, id, id);
      Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_FIRST_WIN, id, id);
      const int stage = mPrefs->curStage();
      // All of these must hold: a final level, the furthest one reached, no rating so far, and a
      // stage index of 0, 1, 3 or 6. Init has already cleared the flag for the other paths.
      mShouldShowUIRate = mGame && mGame->isFinal() && mPrefs->isLastUnlock() && !mPrefs->hasRated() &&
                          (stage == 0 || stage == 1 || stage == 3 || stage == 6);
    }
    PlayEffect(effect.get());
    mBtnNextTween = Pulse(btnNext ? btnNext->node() : nullptr, 1.1f, 0.4f);
  }
  const char* sound = SOUNDS[mGrade];
  mSequence.AppendCallback([self, sound] {
    UIFinal* f = self.get();
    if (!f) return;
    // Grade 0 has no sound, so the pointer can be null even after a landing.
    if (sound && f->mAudio) f->mAudio->PlaySound(sound);
    SetActive(f->level.get(), true);
  });
  mSequence.Append(Pop(level ? level->node() : nullptr, 0.5f));

  if (s > oldBest) {
    // Pays the difference between the new grade and the old best's grade, so a grade's gold is not
    // paid again: going from grade 1 to 3 gives 49 - 8 = 41, and a better score within the same
    // grade gives 0.
    mScoreReward = GRADE_GOLD[mGrade] - GRADE_GOLD[GetGrade(oldBest, row)];
    info.SetMaxScore(s);
    WidgetExtension::SetText(best.get(), BEST_TEXT + std::to_string(s));
    // A first result is not announced as a new best, nor is an improvement that falls short of a
    // pass.
    if (oldBest > 0 && s >= row.score2 && newBest) {
      mSequence.AppendCallback([self] {
        UIFinal* f = self.get();
        if (!f) return;
        SetActive(f->newBest.get(), true);
        if (f->mAudio) f->mAudio->PlaySound(Audio::BEST);
      });
      // The endless pulse waits for the pop to finish because both drive the same node's scale.
      mSequence.Append(Pop(newBest.get(), 0.5f).OnComplete([self] {
        if (UIFinal* f = self.get()) f->mBestTween = f->Pulse(f->newBest.get(), 1.1f, 0.4f);
      }));
    }
  }
}

// A crash leaves the best score alone and mScoreReward at the 0 set by Init. mGrade has to be
// reset here, as it may hold an earlier attempt's grade and InitMissions reads it.
void UIFinal::InitCrashed() {
  if (eng::ProgressBar* bar = progress.get()) bar->SetValue(0);
  WidgetExtension::SetText(score.get(), "");
  mGrade = 0;
  if (eng::Sprite* g = level.get()) g->SetSpriteName(GRADE_SPRITES[0]);
  eng::Ref<UIFinal> self(this);
  mSequence.AppendCallback([self] {
    if (self) SetActive(self->level.get(), true);
  });
  mSequence.Append(Pop(level ? level->node() : nullptr, 0.5f));
  ShowHint();
  mBtnRetryTween = Pulse(btnRetry.get(), 1.1f, 0.4f);
}

void UIFinal::ShowHint() {
  // The hint is for the furthest level reached; elsewhere the best label stays visible, whose
  // place the hint takes here.
  if (!IsLastUnlock()) return;
  SetActive(hint.get(), true);
  SetActive(hintArrow.get(), true);
  SetActive(best.get(), false);
  // mPosXs[0] is the score2 mark, the score needed for a pass.
  SetLocalX(hintArrow.get(), mPosXs[0]);
  mHintTween.Kill();
  mHintTween = Pulse(hint.get(), 1.05f, 1.0f);
}

void UIFinal::InitMissions(const Level& row, LevelInfo& info) {
  const bool three = mGame && mGame->is3Missions();
  eng::Ref<UIFinal> self(this);
  for (int i = 0; i < 3; ++i) SetActive(At(missions, i), three || i == 0);
  SetLocalY(mid.get(), three ? MID_Y_3 : MID_Y);
  const int rows = three ? 3 : 1;
  for (int i = 0; i < rows; ++i) {
    WidgetExtension::SetText(At(missionTexts, i), row.GetChallenge(i));
    eng::Node* done = At(completes, i);
    eng::Node* todo = At(unCompletes, i);
    // IsMissionSuccess counts missions from 1, while the record and the widget lists count from 0.
    const bool success = mGame && mGame->IsMissionSuccess(i + 1);
    const bool stored = info.GetSpecial(i);
    // Testing the stored flag keeps a mission from being paid again on a later attempt.
    if (success && !stored) {
      // Newly done: stored now, paid, and its mark pops in.
      info.SetSpecial(i, true);
      // Overwritten for each newly done row, so the last of them is kept as the start.
      mMissionCoinStart = UIPos(done);
      // Rewards add up over the rows: three new missions give 3 * 25 = 75, while a single-mission
      // level gives 16.
      mMissionReward += three ? FINAL_MISSION_GOLD : MISSION_GOLD;
      SetActive(todo, false);
      // With three rows the mark is on from the start; with one it stays hidden until its turn in
      // the sequence.
      SetActive(done, three);
      eng::Ref<eng::Node> doneRef(done);
      mSequence.AppendCallback([self, doneRef] {
        if (!self) return;
        SetActive(doneRef.get(), true);
        if (self->mAudio) self->mAudio->PlaySound(Audio::CHECK);
      });
      mSequence.Append(Pop(done, three ? 0.0f : 0.5f));
    } else {
      const bool isDone = success || stored;
      SetActive(done, isDone);
      SetActive(todo, !isDone);
      SetScale(done, 1);
    }
  }
  // Past this point mPrefs is used without a test, since mStoreOk implies that it is set.
  if (!mStoreOk) return;
  if (info.GetSpecial(rows - 1)) {
    const int id = mPrefs->curLevelID();
    Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_MISSION, id, id);
    if (mGrade == 3) Flurry::LogOnceLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_ALL, id, id);
  }
}

// Killing the sequence drops callbacks that have not run yet. Best score and missions were
// recorded during Init, so what is lost is the show, not the progress.
void UIFinal::ClearPart() {
  if (EffectGold* g = gold1.get()) g->Clear();
  if (EffectGold* g = gold2.get()) g->Clear();
  mSequence.Kill();
  mGold2Tween.Kill();
}

// The camera is found through the game's CameraFollow node; if a link is missing the stage simply
// goes on drawing. mHeldWorld remembers the camera that was held, so LetWorldGo releases that one.
void UIFinal::HoldWorld() {
  GameManager* game = mGame.get();
  CameraFollow* follow = game ? game->cam.get() : nullptr;
  eng::Camera* world = follow ? follow->node()->GetComponent<eng::Camera>() : nullptr;
  if (!world) return;
  world->HoldPicture(true);
  mHeldWorld = world;
}

void UIFinal::LetWorldGo() {
  if (eng::Camera* world = mHeldWorld.get()) world->HoldPicture(false);
  // Cleared so that a second call does nothing.
  mHeldWorld = nullptr;
}

void UIFinal::OnDisable() {
  LetWorldGo();
  ClearPart();
  SetActive(effect.get(), false);
  mBtnNextTween.Kill();
  mBtnRetryTween.Kill();
  mHintTween.Kill();
  mBestTween.Kill();
  // The unlock pulse and the bar's would otherwise run on for a hidden screen.
  mBtnUnlockTween.Kill();
  mBarTween.Kill();
  // A delayed OpenUnlockProgress would otherwise still run after the screen is hidden.
  CancelInvoke("OpenUnlockProgress");
}

// Reports the last Init's outcome under "final". The level is given by its sprite name, so grade 2
// reads "passed", and before the first Init it reads "crashed".
void UIFinal::ReportState(nlohmann::json& state) const {
  state["final"] = {{"level", GRADE_SPRITES[mGrade]},
                    {"scoreReward", mScoreReward},
                    {"missionReward", mMissionReward},
                    {"mShouldShowUIRate", mShouldShowUIRate}};
}

}  // namespace game
