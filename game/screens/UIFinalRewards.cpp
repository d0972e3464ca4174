// The results' rewards and what follows a pass: the gold and its coin flights into
// the HUD, the dart slots and the new dart, the darts screen and the unlock-progress
// scroll (or their stand-ins, passed over), and the button row.
#include <algorithm>
#include <memory>

#include "engine/core/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"
#include "game/data/PrefsManager.h"
#include "game/rewards/EffectGold.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIFinalSteps.h"
#include "game/screens/UIGame.h"
#include "game/services/Audio.h"
#include "game/services/AudioManager.h"
#include "game/ui/TweenHelper.h"
#include "game/ui/UIManager.h"

namespace game {

using namespace uifinal;

namespace {
// Local x of the button row: without the unlock button, and with it.
constexpr float ROW_X = 0, ROW_X_UNLOCK = 64;
// COIN_DELAY plus COIN_FLIGHT makes 1.4, which is COIN_LIFE: the effect lives just until its coins
// land. Change the three together.
constexpr float COIN_LIFE = 1.4f, COIN_DELAY = 1.0f, COIN_FLIGHT = 0.4f;
}  // namespace

// `from` is in the UI manager's local space and is turned into a world position here. The lifetime
// and delay are set before Play, so that the run starts with them.
void UIFinal::StartCoins(EffectGold* fx, const eng::Vec3& from) {
  if (!fx) return;
  eng::Transform* t = fx->transform();
  UIManager* ui = mUI.get();
  t->SetPosition(ui ? ui->transform()->TransformPoint(from) : from);
  fx->lifeTime = COIN_LIFE;
  fx->delay = COIN_DELAY;
  fx->Play();
}

// Tweens a point in the UI manager's local space and places the effect at its world position on
// each step. Without an effect it returns a delay of the same length, so the steps after it in a
// sequence keep their timing.
eng::Tween UIFinal::MoveCoins(EffectGold* fx, const eng::Vec3& from) {
  if (!fx) return eng::Tweens::Delay(COIN_FLIGHT);
  eng::Ref<EffectGold> fxRef(fx);
  eng::Ref<UIManager> ui = mUI;
  const eng::Vec3 hud = HudCoin();
  // The start's z is kept, so the coins move only across the screen and not in depth.
  const eng::Vec3 to(hud.x, hud.y, from.z);
  // Shared by the getter and the setter, which both outlive this call.
  auto at = std::make_shared<eng::Vec3>(from);
  return eng::Tweens::To([at] { return *at; },
                         [at, fxRef, ui](eng::Vec3 p) {
                           *at = p;
                           if (!fxRef) return;
                           fxRef->transform()->SetPosition(ui ? ui->transform()->TransformPoint(p) : p);
                         },
                         to, COIN_FLIGHT)
      .SetEase(eng::Ease::InQuad)
      .SetTarget(fx->node());
}

void UIFinal::PayGold(bool recordChanged) {
  const int total = mScoreReward + mMissionReward;
  if (!mStoreOk) return;
  bool paid = false;
  if (total > 0) {
    // The results count the HUD up themselves when the coins land.
    UIGame* hud = Hud();
    // While stopped, UIGame::ChangeGold ignores gold messages, and the HUD keeps the old amount
    // for UpdateGold to count from.
    if (hud) hud->StopListen();
    paid = mPrefs->AddGold(total);
    if (hud) hud->ContinueListen();
  }
  // Every change of the record is saved, also a new best that earns no gold.
  if (total > 0 || recordChanged) mPrefs->UpdateCurLevelInfo();
  if (!paid) return;

  eng::Ref<UIFinal> self(this);
  const eng::Vec3 missionStart = mMissionCoinStart;
  // Timeline from here: score coins appear at 0 s and mission coins at 0.4 s. The score coins fly
  // from 0.4 + 0.6 = 1.0 s, which is COIN_DELAY, and land at 1.4 s; the mission coins fly from 1.4
  // s and land at 1.8 s.
  if (mScoreReward > 0) {
    const eng::Vec3 barPos = UIPos(progress ? progress->node() : nullptr);
    const bool withMission = mMissionReward > 0;
    mSequence.AppendCallback([self, barPos] {
      if (self) self->StartCoins(self->gold1.get(), barPos);
    });
    mSequence.AppendInterval(0.4f);
    mSequence.AppendCallback([self, withMission, missionStart] {
      UIFinal* f = self.get();
      if (!f || !withMission) return;
      f->StartCoins(f->gold2.get(), missionStart);
      f->mGold2Tween.Kill();
      // This flight has a tween of its own, outside mSequence, because it overlaps the steps that
      // follow. It therefore plays its own coin sound on landing.
      f->mGold2Tween = f->MoveCoins(f->gold2.get(), missionStart).SetDelay(COIN_DELAY).OnComplete([self] {
        if (self && self->mAudio) self->mAudio->PlaySound(Audio::COIN);
      });
    });
    mSequence.AppendInterval(0.6f);
    mSequence.Append(MoveCoins(gold1.get(), barPos));
  } else {
    mSequence.AppendCallback([self, missionStart] {
      if (self) self->StartCoins(self->gold2.get(), missionStart);
    });
    mSequence.AppendInterval(COIN_DELAY);
    mSequence.Append(MoveCoins(gold2.get(), missionStart));
  }
  mSequence.AppendCallback([self] {
    if (self && self->mAudio) self->mAudio->PlaySound(Audio::COIN);
  });
  // UpdateGold is called now, while the sequence is being built, and must come after AddGold
  // because it reads the stored gold. With 120 in the HUD and 30 paid, it gives a count from 120
  // to 150 that plays once the coins have landed.
  if (UIGame* hud = Hud()) mSequence.Append(hud->UpdateGold());
}

// Slots below the stored count show a dart: with 2 darts, slots 0 and 1. It also clears
// mShowProgress, so a scroll left waiting earlier does not open.
void UIFinal::InitDarts() {
  const int have = mStoreOk ? mPrefs->curDarts() : 0;
  for (size_t i = 0; i < darts.size(); ++i) {
    if (eng::Sprite* s = darts[i].get()) s->SetSpriteName(static_cast<int>(i) < have ? DART_SPRITE : "");
  }
  mShowProgress = false;
  ShowDartsGlow(false);
}

void UIFinal::ShowDartsGlow(bool show) {
  for (auto& e : dartsEffects) {
    if (show) {
      PlayEffect(e.get());
    } else {
      SetActive(e.get(), false);
    }
  }
}

// Appends the steps that follow a first pass to mSequence. With score2 at 100, an old best of 80
// and a new one of 120 count as a first pass; an old best of 100 means the level was passed
// before, and only the buttons show.
void UIFinal::InitProgression(const Level& row, const LevelInfo& info, int oldBest) {
  if (!mStoreOk || info.maxScore < row.score2) {
    ShowBottomBtn();
    return;
  }
  PrefsManager* p = mPrefs.get();
  // Levels 0 to 2 of stage 0 give no darts and no unlock progress.
  if (oldBest >= row.score2 || (p->curStage() == 0 && p->curLevel() < 3)) {
    ShowBottomBtn();
  } else {
    p->AddPassLevelCount();
    eng::Ref<UIFinal> self(this);
    bool dartsComing = false;
    if (p->curLevel() % 2 == 1) {
      // The dart is stored now and flown later. FlyDart takes slot curDarts() - 1 as its target,
      // so a third dart goes to slot 2.
      if (p->curDarts() <= 2 && p->AddDarts(1)) {
        mSequence.AppendCallback([self] {
          if (self) self->FlyDart();
        });
        mSequence.AppendInterval(1.0f);
      }
      // Tested after the new dart is added, so the one that completes the set opens the darts
      // screen in the same run.
      if (p->curDarts() == PrefsManager::MAX_DARTS) {
        dartsComing = true;
        mSequence.AppendCallback([self] {
          if (self) self->ShowDartsGlow(true);
        });
        mSequence.AppendInterval(1.5f);
        mSequence.AppendCallback([self] {
          if (self) self->OpenDarts();
        });
      }
    }
    if (p->curUnlockDec() < 1) {
      ShowBottomBtn();
    } else {
      // The row stays hidden until the unlock progress has had its turn; OpenUnlockProgress brings
      // it back itself when there is no scroll to show.
      SetActive(bottomBtn.get(), false);
      SetActive(btnUnlockCha.get(), false);
      if (dartsComing) {
        // The darts screen goes first. The flag makes OpenDarts or ShowUIProgress open the scroll
        // afterwards.
        mShowProgress = true;
      } else {
        mSequence.AppendInterval(0.4f);
        mSequence.AppendCallback([self] {
          if (self) self->OpenUnlockProgress();
        });
      }
    }
  }
  // Reached on each pass, replays included, and only after the current level has been read for the
  // rewards above.
  p->UnlockNextLevel();
}

// Flies the icon from its parent's origin to the newest dart's slot, which is filled only on
// landing. Without an icon the slot is filled at once.
void UIFinal::FlyDart() {
  eng::Node* icon = dartIcon.get();
  const int slot = (mStoreOk ? mPrefs->curDarts() : 0) - 1;
  eng::Sprite* target = At(darts, static_cast<size_t>(std::max(slot, 0)));
  if (!icon || slot < 0 || !target) {
    if (target && slot >= 0) target->SetSpriteName(DART_SPRITE);
    return;
  }
  icon->SetActive(true);
  eng::Transform* t = icon->transform();
  eng::Transform* parent = t->parent();
  const eng::Vec3 world = target->transform()->position();
  // The tween moves the icon's local position, so the slot's world position is converted into the
  // space of the icon's parent.
  const eng::Vec3 to = parent ? parent->InverseTransformPoint(world) : world;
  TweenHelper::DOScaleNew(t, 0.4f, 1.0f, 0.6f);
  eng::Ref<eng::Node> iconRef(icon);
  eng::Ref<eng::Sprite> targetRef(target);
  TweenHelper::DOLocalMoveNew(t, eng::Vec3(0), to, 0.6f).OnComplete([iconRef, targetRef] {
    SetActive(iconRef.get(), false);
    if (eng::Sprite* s = targetRef.get()) s->SetSpriteName(DART_SPRITE);
  });
}

void UIFinal::OpenDarts() {
  UIManager* ui = mUI.get();
  UIScreen* screen = ui ? ui->uiDarts.get() : nullptr;
  if (screen && !screen->isPlaceholder()) {
    eng::Ref<UIManager> uiRef(ui);
    ui->SwitchUIAnim(
        [uiRef] {
          if (uiRef) uiRef->ShowUIDarts();
        },
        nullptr);
    return;
  }
  // No darts game yet: as if the player left it at once, the darts staying collected.
  ShowDartsGlow(false);
  if (!mShowProgress) return;
  // Cleared before the delayed call, so the scroll is not scheduled twice.
  mShowProgress = false;
  Invoke("OpenUnlockProgress", 1.0f, [this] { OpenUnlockProgress(); });
}

void UIFinal::ShowUIProgress() {
  ShowDartsGlow(false);
  if (!mShowProgress) return;
  mShowProgress = false;
  for (auto& d : darts) {
    if (eng::Sprite* s = d.get()) s->SetSpriteName("");
  }
  Invoke("OpenUnlockProgress", 1.0f, [this] { OpenUnlockProgress(); });
}

void UIFinal::OpenUnlockProgress() {
  UIManager* ui = mUI.get();
  UIScreen* screen = ui ? ui->uiUnlockProgress.get() : nullptr;
  if (screen && !screen->isPlaceholder()) {
    ui->ShowUIUnlockProgress();
    return;
  }
  // No scroll yet: as if it had hidden at once.
  ShowBottomBtn();
}

void UIFinal::ShowBottomBtn() {
  SetActive(bottomBtn.get(), true);
  PrefsManager* p = mStoreOk ? mPrefs.get() : nullptr;
  // The price grows by 200 with each ninja unlocked: 200 gold with none, 600 with two.
  const bool canUnlock = p && p->gold() >= 200 * (p->ninjaUnlockCount() + 1) &&
                         (p->hasUnlockNinja1() || p->hasUnlockNinja2());
  if (!canUnlock) {
    SetLocalX(bottomBtn.get(), ROW_X);
    SetActive(btnUnlockCha.get(), false);
    return;
  }
  SetLocalX(bottomBtn.get(), ROW_X_UNLOCK);
  SetActive(btnUnlockCha.get(), true);
  // Only the unlock button should pulse now. A tween killed midway leaves its node at an odd size,
  // hence the reset to 1.
  mBtnNextTween.Kill();
  mBtnRetryTween.Kill();
  SetScale(btnNext ? btnNext->node() : nullptr, 1);
  SetScale(btnRetry.get(), 1);
  // A repeated call keeps the running pulse instead of laying a second one over it.
  if (!mBtnUnlockTween.IsActive()) mBtnUnlockTween = Pulse(btnUnlockCha.get(), 1.1f, 0.4f);
}

}  // namespace game
