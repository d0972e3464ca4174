// The results' ways on: next level (or the skip offer), retry, home and the
// character screen, each possibly after a rating dialog or an interstitial advert.
#include "game/core/GameMain.h"
#include "game/core/GameManager.h"
#include "game/data/PrefsManager.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/services/AudioManager.h"
#include "game/services/Flurry.h"
#include "game/services/FlurryKey.h"
#include "game/services/Platform.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPlaceholder.h"

namespace game {

namespace {
// Advert pages of the interstitial attempts.
constexpr int AD_NEXT_LEVEL = 1;
constexpr int AD_RETRY = 2;
constexpr int AD_GO_HOME = 3;
}  // namespace

// An unknown name goes to UIScreen::OnMessage, whose answer is returned. A known one returns true
// even when its handler had nothing to do.
bool UIFinal::OnMessage(const std::string& method, const std::string& argument) {
  if (method == "OnBtnNextClick") {
    OnBtnNextClick();
  } else if (method == "OnBtnRetryClick") {
    OnBtnRetryClick();
  } else if (method == "OnBtnHomeClick") {
    OnBtnHomeClick();
  } else if (method == "OnBtnUnlockClick") {
    OnBtnUnlockClick();
  } else {
    return UIScreen::OnMessage(method, argument);
  }
  return true;
}

// JustUpdateGold kills a gold count that is still running and writes the stored amount, so leaving
// early still shows the right number in the HUD.
void UIFinal::Back() {
  if (AudioManager* a = mAudio.get()) {
    a->PlayMusic(1);
    a->StopAllSounds();
  }
  if (UIGame* hud = Hud()) hud->JustUpdateGold();
  Close();
}

// True means the dialog has opened and the caller must not go on by itself. On false, `then` has
// not been kept and the caller still has to take the step.
bool UIFinal::TryRate(std::function<void()> then) {
  if (!mShouldShowUIRate) return false;
  UIManager* ui = mUI.get();
  UIScreen* rate = ui ? ui->uiRate.get() : nullptr;
  if (!rate) return false;
  if (auto* stand = dynamic_cast<UIPlaceholder*>(rate)) stand->onBack = std::move(then);
  ui->ShowUIRate();
  return true;
}

bool UIFinal::TryAdvert(int page, std::function<void()> then) {
  GameMain* gm = mGameMain.get();
  return gm && gm->TryShowAD(page, std::move(then));
}

// The rating dialog is tried first and the advert only if it did not open, so at most one of them
// stands in the way. If neither opens, the transition runs at once within this call.
void UIFinal::LeaveVia(int adPage, void (UIFinal::*transition)()) {
  eng::Ref<UIFinal> self(this);
  auto then = [self, transition] {
    // This may run long after the click, so the screen is asked for again through the Ref instead
    // of using a captured pointer.
    if (UIFinal* f = self.get()) (f->*transition)();
  };
  if (TryRate(then) || TryAdvert(adPage, then)) return;
  (this->*transition)();
}

void UIFinal::OnBtnNextClick() {
  if (IsLastUnlock()) {
    // Not passed: the skip offer opens over the results.
    ClearPart();
    if (UIManager* ui = mUI.get()) ui->ShowUISkip();
    return;
  }
  LeaveVia(AD_NEXT_LEVEL, &UIFinal::NextTransition);
}

// After a final, or with no UI manager to play the covering animation, the next level is started
// directly.
void UIFinal::NextTransition() {
  ClearPart();
  Platform::ForceHideAdsBannner();
  UIManager* ui = mUI.get();
  if ((mGame && mGame->isFinal()) || !ui) {
    GoNextLevel();
    return;
  }
  eng::Ref<UIFinal> self(this);
  ui->ShowUIAnim(
      [self] {
        if (UIFinal* f = self.get()) f->GoNextLevel();
      },
      nullptr);
}

void UIFinal::GoNextLevel() {
  // Asked again here because a dialog, an advert or the animation may have passed since
  // OnBtnNextClick made the same check.
  if (IsLastUnlock()) return;
  GameManager* g = mGame.get();
  // After a final the next stage loads behind the loading overlay, over the results.
  if (!(g && g->isFinal())) Back();
  if (g) g->NextLevel();
}

void UIFinal::OnBtnRetryClick() {
  LeaveVia(AD_RETRY, &UIFinal::RetryTransition);
}

void UIFinal::RetryTransition() {
  Platform::ForceHideAdsBannner();
  ClearPart();
  UIManager* ui = mUI.get();
  if (!ui) {
    RetryStep();
    return;
  }
  eng::Ref<UIFinal> self(this);
  ui->ShowUIAnim(
      [self] {
        if (UIFinal* f = self.get()) f->RetryStep();
      },
      nullptr);
}

void UIFinal::RetryStep() {
  GameManager* g = mGame.get();
  // Read before TryRetry, so the choice to log rests on the state the player is leaving, not on
  // what the retry makes of it.
  const bool isFinal = g && g->isFinal();
  if (g) g->TryRetry();
  if (!isFinal && mStoreOk) {
    const int id = mPrefs->curLevelID();
    Flurry::LogLayerEvent(FlurryKey::LEVEL_NEW, FlurryKey::LEVEL_START, id, id);
  }
  Back();
}

void UIFinal::OnBtnHomeClick() {
  LeaveVia(AD_GO_HOME, &UIFinal::HomeTransition);
}

void UIFinal::HomeTransition() {
  Platform::ForceHideAdsBannner();
  ClearPart();
  if (UIManager* ui = mUI.get()) ui->ShowUILoading();
  if (GameMain* gm = mGameMain.get()) gm->GoToMainMenu();
}

// The flag is set before HomeTransition, which ends in GoToMainMenu, so it already stands when the
// menu is asked for. This way out skips LeaveVia, and with it the rating dialog and the advert.
void UIFinal::OnBtnUnlockClick() {
  if (GameMain* gm = mGameMain.get()) gm->isUnlockBack = true;
  HomeTransition();
}

}  // namespace game
