/*
 * Runs the in-level HUD: it counts a jump's score, shows the pop-ups, keeps the gold label in step
 * with the stored gold and holds the corner groups at the screen edges. StartCount begins a jump,
 * Update adds air time to mScore, AddScore adds flips, and MulScore moves the result into
 * mTotalScore, which CrashScore and ResetSocre leave alone. mGold is the amount the gold label
 * shows or is counting towards, used both by the gold message and by the calls from the results
 * screen. Start has to run first, as it fetches the managers; most methods then cope with one that
 * is null.
 */
#include "game/screens/UIGame.h"

#include <cmath>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITweener.h"
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/Data.h"
#include "game/data/DataExtension.h"
#include "game/data/PrefsManager.h"
#include "game/screens/LevelDisplay.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/MsgCenter.h"
#include "game/services/MsgKey.h"
#include "game/services/Platform.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/UIManager.h"

namespace game {

ENG_REGISTER(UIGame)

namespace {
int Nearest(float x) { return DataExtension::RoundToInt(x); }

void SetLabel(eng::Label* l, const std::string& text) {
  if (l) l->SetText(text);
}

// Counts a label from one integer to another.
eng::Tween CountLabel(eng::Label* label, int from, int to, float duration) {
  // The getter and the setter share this value, which must outlive the call because the tween runs
  // later.
  auto value = std::make_shared<int>(from);
  eng::Ref<eng::Label> ref(label);
  return eng::Tweens::To([value] { return *value; },
                         [value, ref](int v) {
                           *value = v;
                           if (eng::Label* l = ref.get()) l->SetText(std::to_string(v));
                         },
                         to, duration)
      .SetEase(eng::Ease::Linear)
      .SetTarget(label);
}

// The shortest decimal form of a multiplier: 1.5, 2, 1.2.
std::string Shortest(float v) {
  // A stream drops trailing zeros by default: 1.2f gives 1.2, where std::to_string would give
  // 1.200000.
  std::ostringstream ss;
  ss << v;
  return ss.str();
}
}  // namespace

void UIGame::Describe(eng::FieldVisitor& v) {
  v.Field("goldNum", goldNum);
  v.Field("gold", gold);
  v.Field("goldTab", goldTab);
  v.Field("score", score);
  v.Field("flip", flip);
  v.Field("land", land);
  v.Field("levelDsp", levelDsp);
  v.Field("score1", score1);
  v.Field("score2", score2);
  v.Field("btnSkip", btnSkip);
  v.Field("btnRetry", btnRetry);
  v.Field("btnSwitch", btnSwitch);
  v.Field("topLeft", topLeft);
  v.Field("topRight", topRight);
  v.Field("bottomLeft", bottomLeft);
  v.Field("bottomRight", bottomRight);
  v.Field("top", top);
}

void UIGame::Start() {
  Platform::ForceHideAdsBannner();
  mPrefs = PrefsManager::Instance();
  mUI = UIManager::Instance();
  mGame = GameManager::Instance();
  mGameMain = GameMain::Instance();
  // Registered under `this`, the same key OnDestroy uses to remove it; otherwise the callback
  // would outlive the HUD. A message that carries no int is ignored.
  MsgCenter::AddListener(MsgKey::GOLD_CHANGE, this, [this](const std::any& a) {
    if (const int* g = std::any_cast<int>(&a)) ChangeGold(*g);
  });
  if (mPrefs) {
    mGold = mPrefs->gold();
    RefreshSwitch(mPrefs->isGainer());
    InitMission();
  }
  SetLabel(goldNum.get(), std::to_string(mGold));
  // Each group with the edges it follows, x first: {-1, 1} is left and top, {0, 1} is top only.
  const std::pair<eng::Node*, eng::Vec2> groups[] = {{topLeft.get(), {-1, 1}},     {topRight.get(), {1, 1}},
                                                     {bottomLeft.get(), {-1, -1}}, {bottomRight.get(), {1, -1}},
                                                     {top.get(), {0, 1}}};
  for (const auto& [group, side] : groups) {
    // The anchor is the group's parent, so that placing it does not disturb the slide below, which
    // moves the group itself. A group directly under the HUD is left out, since moving its parent
    // would move the whole HUD.
    if (group && group->parent() && group->parent() != node()) {
      mAnchors.push_back({eng::Ref<eng::Node>(group->parent()), group->parent()->transform()->localPosition(), side});
    }
  }
  mRoot = node()->GetComponentInParent<eng::UIRoot>();
  PlaceAnchors();
  // Slides along x if fromX is not zero, otherwise along y. The slide ends at local 0, so a group
  // must have its resting place at 0 on that axis.
  auto slide = [](eng::Node* n, float fromX, float fromY) {
    if (!n) return;
    eng::Transform* t = n->transform();
    if (fromX != 0) {
      t->SetLocalPosition(eng::Vec3(fromX, t->localPosition().y, t->localPosition().z));
      eng::DOLocalMoveX(t, 0, 0.2f);
    } else {
      t->SetLocalPosition(eng::Vec3(t->localPosition().x, fromY, t->localPosition().z));
      eng::DOLocalMoveY(t, 0, 0.2f);
    }
  };
  slide(topLeft.get(), -300, 0);
  slide(bottomLeft.get(), -300, 0);
  slide(topRight.get(), 300, 0);
  slide(bottomRight.get(), 300, 0);
  slide(top.get(), 0, 300);
}

void UIGame::OnDestroy() { MsgCenter::RemoveListener(MsgKey::GOLD_CHANGE, this); }

void UIGame::ShowScore(int value) { SetLabel(score.get(), std::to_string(value)); }

// Sets mScore instead of adding to it, which drops whatever the last jump left there. Air time
// earns 10 points a second, so 1.5 s in the air is worth 15.
void UIGame::StartCount() {
  mCounting = true;
  mScore = eng::Time::deltaTime() * 10;
  ShowScore(Nearest(mTotalScore) + Nearest(mScore));
}

void UIGame::Update() {
  // Comes before the counting test, so a change of canvas size is followed between jumps too.
  PlaceAnchors();
  if (!mCounting) return;
  mScore += eng::Time::deltaTime() * 10;
  ShowScore(Nearest(mTotalScore) + Nearest(mScore));
}

void UIGame::PlaceAnchors() {
  const eng::UIRoot* root = mRoot.get();
  if (!root || mAnchors.empty()) return;
  const eng::Vec2 canvas = root->activeSize();
  // The work is done only when the size has changed. mCanvas starts at zero, so the first real
  // size gets through.
  if (canvas == mCanvas) return;
  mCanvas = canvas;
  const eng::Vec2 authored(static_cast<float>(root->manualWidth), static_cast<float>(root->manualHeight));
  // Half the extra size goes to each side. With a 1280 x 720 layout on a 1600 x 720 canvas, grow
  // is (160, 0): right-hand nodes move 160 to the right, left-hand ones 160 to the left.
  const eng::Vec2 grow = (canvas - authored) * 0.5f;
  for (const Anchor& a : mAnchors) {
    // Measured from the authored position, not the current one, so that repeated size changes do
    // not add up.
    if (eng::Node* n = a.node.get()) n->transform()->SetLocalPosition(a.authored + eng::Vec3(grow * a.side, 0));
  }
}

void UIGame::StopCount() { mCounting = false; }

// Only the label goes back to the total; mScore keeps the lost points until StartCount or
// ResetSocre replaces them. MulScore must not follow a crash, as it would still pay them out.
void UIGame::CrashScore() {
  StopCount();
  ShowScore(Nearest(mTotalScore));
}

// Changes only the number behind the score label; Update shows it on the next frame while the
// count runs.
void UIGame::AddScore(int add) {
  mScore += static_cast<float>(add);
  eng::Label* l = flip.get();
  SetLabel(l, "Flip +" + std::to_string(add));
  // The old pop-up is stopped first, or its fade would work against the new one on the same label.
  if (mS1.IsActive()) mS1.Kill();
  if (!l) return;
  eng::Transform* t = l->transform();
  t->SetLocalScale(eng::Vec3(0.5f));
  l->SetAlpha(1);
  eng::Ref<eng::Label> ref(l);
  // The label grows from half size in 0.4 s, holds for 0.5 s and fades over 1 s.
  mS1 = eng::Tweens::NewSequence();
  mS1.Append(eng::DOScale(t, 1.0f, 0.4f).SetEase(eng::Ease::OutBack))
      .AppendInterval(0.5f)
      .Append(eng::Tweens::To([ref] { return ref ? ref->alpha() : 0.0f; },
                              [ref](float a) {
                                if (ref) ref->SetAlpha(a);
                              },
                              0.0f, 1.0f)
                  .SetEase(eng::Ease::InQuad))
      .SetTarget(l);
}

// Pays the jump into the total. With a total of 40, mScore 12.4 and mul 1.5: base is 12, before is
// 52, gained is 18, and the label counts from 52 to 58. The count must be stopped beforehand, or
// Update would go on writing the total plus the same points again.
void UIGame::MulScore(float mul) {
  const int base = Nearest(mScore);
  const int before = Nearest(mTotalScore + static_cast<float>(base));
  const int gained = Nearest(static_cast<float>(base) * mul);
  mScore = static_cast<float>(gained);
  mTotalScore += static_cast<float>(gained);
  // A multiplier this low gets no pop-up and no count; the new total shows at once.
  if (mul < 1.1f) {
    ShowScore(Nearest(mTotalScore));
    return;
  }
  if (eng::Label* l = land.get()) {
    l->node()->SetActive(true);
    for (auto* tw : l->node()->GetComponents<eng::UITweener>()) {
      tw->ignoreTimeScale = false;
      tw->ResetToBeginning();
      tw->PlayForward();
    }
    l->SetText("Land x" + Shortest(mul));
    // Tested from the highest down, with limits just below the round values: 2 takes the first
    // colour, 1.5 the second and 1.2 the third.
    if (mul > 1.9f) {
      l->SetColor(eng::Color(255 / 255.0f, 239 / 255.0f, 0, 1));
    } else if (mul > 1.4f) {
      l->SetColor(eng::Color(1, 71 / 255.0f, 71 / 255.0f, 1));
    } else if (mul > 1.1f) {
      l->SetColor(eng::Color(66 / 255.0f, 184 / 255.0f, 242 / 255.0f, 1));
    }
  }
  if (mS2.IsActive()) mS2.Kill();
  mS2 = eng::Tweens::NewSequence();
  // The label holds the unmultiplied sum for 1.3 s while the pop-up plays, then counts up to the
  // new total.
  mS2.AppendInterval(1.3f).Append(CountLabel(score.get(), before, Nearest(mTotalScore), 0.4f)).SetTarget(node());
}

// Clears the jump but not the total, which ResetTotalSocre resets. The sequences are killed before
// the labels are hidden, since a running one would write alpha or score again.
void UIGame::ResetSocre() {
  StopCount();
  mScore = 0;
  if (mS1.IsActive()) mS1.Kill();
  if (mS2.IsActive()) mS2.Kill();
  if (eng::Label* l = flip.get()) l->SetAlpha(0);
  if (eng::Label* l = land.get()) l->node()->SetActive(false);
  ShowScore(Nearest(mTotalScore));
}

int UIGame::GetScore() const { return Nearest(mTotalScore); }

void UIGame::InitMission() {
  if (!mPrefs) return;
  if (eng::Node* skip = btnSkip.get()) skip->SetActive(mPrefs->isLastUnlock());
  const int stage = mPrefs->curStage();
  const int level = mPrefs->curLevel();
  SetLabel(levelDsp.get(), LevelDisplay::LevelName(stage, level));
  if (const Level* row = mPrefs->curLevelData()) {
    // The numbering is shifted by one: label score1 shows the row's score2, the score needed to
    // pass, and label score2 shows score3.
    SetLabel(score1.get(), std::to_string(row->score2));
    SetLabel(score2.get(), std::to_string(row->score3));
  }
}

void UIGame::ShowBtn(bool flag) {
  if (eng::Node* n = bottomLeft.get()) n->SetActive(flag);
  if (eng::Node* n = bottomRight.get()) n->SetActive(flag);
  if (mPrefs) {
    // Skip follows isLastUnlock whatever the flag says, so showing the groups does not bring it
    // back on a level already passed.
    if (eng::Node* skip = btnSkip.get()) skip->SetActive(mPrefs->isLastUnlock());
  }
}

void UIGame::RefreshSwitch(bool gainer) {
  if (eng::Sprite* s = btnSwitch.get()) s->SetSpriteName(gainer ? "BT_zheng" : "BT_fan");
}

// If an advert opens, its callback carries on with ShowUIAnim, so this call must return without
// starting the retry a second time.
void UIGame::Retry() {
  if (GameManager* g = mGame.get()) g->TryAddStopCount();
  GameMain* main = mGameMain.get();
  if (main && main->TryShowAD(4, [ref = eng::Ref<UIGame>(this)] {
        if (UIGame* hud = ref.get()) hud->ShowUIAnim();
      }))
    return;
  ShowUIAnim();
}

void UIGame::ShowUIAnim() {
  eng::Ref<UIGame> ref(this);
  if (UIManager* ui = mUI.get()) {
    ui->ShowUIAnim(
        [ref] {
          if (UIGame* hud = ref.get()) hud->StartRetry();
        },
        nullptr);
  } else {
    StartRetry();
  }
}

void UIGame::StartRetry() {
  if (mPrefs) Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_RETRY, mPrefs->curLevelID(), mPrefs->curLevelID());
  // Stopped before the level restarts, so that Update does not keep adding air time from the
  // abandoned jump.
  StopCount();
  if (GameManager* g = mGame.get()) g->TryRetry();
}

// A switch restarts the level, so it is refused while the game does not allow it. Without the
// store the choice is kept in the UI manager's isGainer.
void UIGame::Switch() {
  GameManager* g = mGame.get();
  if (!g || !g->CanChangeGainer()) return;
  if (mPrefs) {
    mPrefs->ChangeGainer();
    RefreshSwitch(mPrefs->isGainer());
  } else if (UIManager* ui = mUI.get()) {
    ui->isGainer = !ui->isGainer;
    RefreshSwitch(ui->isGainer);
  }
  StopCount();
  g->Retry();
}

void UIGame::GoToMainMenu() {
  if (UIManager* ui = mUI.get()) ui->ShowUIBack();
}

void UIGame::Skip() {
  if (mPrefs) {
    if (UIManager* ui = mUI.get()) ui->ShowUISkip();
  } else if (GameManager* g = mGame.get()) {
    // Without the store there is no skip dialog, and the level is skipped at once.
    g->SkipLevel();
  }
}

bool UIGame::OnMessage(const std::string& method, const std::string&) {
  if (method == "Retry") {
    Retry();
  } else if (method == "Switch") {
    Switch();
  } else if (method == "GoToMainMenu") {
    GoToMainMenu();
  } else if (method == "Skip") {
    Skip();
  } else {
    return false;
  }
  return true;
}

eng::Tween UIGame::PulseGoldTab(float duration) {
  eng::Node* tab = goldTab.get();
  return tab ? TweenHelper::DOPulse(tab->transform(), 1.1f, 0.06f, duration) : eng::Tween();
}

void UIGame::ChangeGold(int newGold) {
  if (mIsStopListen) return;
  UIManager* ui = mUI.get();
  // With the store screen open the number jumps straight to the new amount, without a count or a
  // pulse.
  if (ui && ui->uiStore && ui->uiStore->isOpen()) {
    SetLabel(goldNum.get(), std::to_string(newGold));
    mGold = newGold;
    return;
  }
  const float duration = TweenHelper::GoldCountTime(newGold - mGold);
  PulseGoldTab(duration);
  CountLabel(goldNum.get(), mGold, newGold, duration);
  // Set at once although the label is still counting, so the next change is measured from the
  // amount this one will reach.
  mGold = newGold;
}

// Returns the count so that the results can place it in their sequence. The label may wait there
// at the old amount, while mGold already holds the new one.
eng::Tween UIGame::UpdateGold() {
  if (mGoldTween.IsActive()) mGoldTween.Kill();
  const int newGold = mPrefs ? mPrefs->gold() : 0;
  const float duration = TweenHelper::GoldCountTime(newGold - mGold);
  eng::Ref<UIGame> ref(this);
  // The tab's pulse is created in OnStart, so it begins together with the count and not when the
  // sequence is built.
  mGoldTween = CountLabel(goldNum.get(), mGold, newGold, duration).OnStart([ref, duration] {
    if (UIGame* hud = ref.get()) hud->mGoldTabTween = hud->PulseGoldTab(duration);
  });
  mGold = newGold;
  return mGoldTween;
}

// Ends a count and a pulse midway. Both are killed before the label and scale are set, or their
// next step would overwrite them; the scale goes back to 1 because the pulse may have left the tab
// enlarged.
void UIGame::JustUpdateGold() {
  if (mGoldTween.IsActive()) mGoldTween.Kill();
  if (mGoldTabTween.IsActive()) mGoldTabTween.Kill();
  mGold = mPrefs ? mPrefs->gold() : 0;
  SetLabel(goldNum.get(), std::to_string(mGold));
  if (eng::Node* tab = goldTab.get()) tab->transform()->SetLocalScale(eng::Vec3(1));
  ShowBtn(true);
}

// Gives the origin when the UI manager or the gold icon is absent, so callers need no check of
// their own.
eng::Vec3 UIGame::GetGoldLocalPos() const {
  UIManager* ui = mUI.get();
  return ui && gold ? ui->GetUILocalPos(gold->node()) : eng::Vec3(0);
}

void UIGame::ReportState(nlohmann::json& state) const {
  state["hud"] = {{"score", GetScore()}, {"mScore", mScore}, {"mTotalScore", mTotalScore}};
}

}  // namespace game
