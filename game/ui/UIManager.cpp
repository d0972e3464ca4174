/*
 * Forwards requests to the screens the scene has: a screen left unset is skipped by Open and
 * counts as closed for IsOpen. Where a missing or placeholder screen would stop the flow, as with
 * the chest and the free ninja, the next step is called directly. Start fetches the PrefsManager
 * that the hint and the failure count read; without one, neither screen is offered. OnBackKey
 * sorts the screens into those that block the key, those that answer it and those that swallow it.
 */
#include "game/ui/UIManager.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/GameManager.h"
#include "game/data/PrefsManager.h"
#include "game/screens/UIFinal.h"
#include "game/screens/UIGame.h"
#include "game/ui/UIAnim.h"
#include "game/ui/UIScreen.h"

namespace game {

ENG_REGISTER(UIManager)

void UIManager::Describe(eng::FieldVisitor& v) {
  v.Field("uiGame", uiGame);
  v.Field("uiExit", uiExit);
  v.Field("uiStore", uiStore);
  v.Field("uiFinal", uiFinal);
  v.Field("uiSkip", uiSkip);
  v.Field("uiBack", uiBack);
  v.Field("uiVideo", uiVideo);
  v.Field("uiRate", uiRate);
  v.Field("uiHint", uiHint);
  v.Field("uiAnim", uiAnim);
  v.Field("uiLoading", uiLoading);
  v.Field("uiSpin", uiSpin);
  v.Field("uiUnlockProgress", uiUnlockProgress);
  v.Field("uiNewDec", uiNewDec);
  v.Field("uiFreeNinja", uiFreeNinja);
  v.Field("uiDarts", uiDarts);
  v.Field("uiChest", uiChest);
}

bool UIManager::IsOpen(const UIScreen* s) { return s && s->isOpen(); }

void UIManager::Open(UIScreen* s) {
  if (s) s->Open();
}

void UIManager::Start() {
  mPrefs = PrefsManager::Instance();
  isGainer = false;
  TryShowUIHint();
}

void UIManager::Update() {
  if (eng::Input::KeyDown(eng::Key::Back)) OnBackKey();
}

void UIManager::OnBackKey() {
  // Nothing may open or close during a transition or while a scene loads, so the key is dropped.
  if (IsOpen(uiAnim.get()) || IsOpen(uiLoading.get())) return;
  for (UIScreen* s : {uiVideo.get(), uiSpin.get(), uiStore.get(), uiExit.get(), uiBack.get(), uiSkip.get(), uiRate.get()}) {
    if (IsOpen(s)) {
      s->Back();
      return;
    }
  }
  // These screens swallow the key while open, so the back dialog does not come up over them. The
  // cast gives the braced list the single element type it needs.
  for (UIScreen* s : {uiUnlockProgress.get(), uiNewDec.get(), uiFreeNinja.get(), uiDarts.get(), uiChest.get(),
                      static_cast<UIScreen*>(uiFinal.get())}) {
    if (IsOpen(s)) return;
  }
  if (!IsOpen(uiHint.get())) Open(uiBack.get());
}

void UIManager::ShowUIFinal(bool isLand) {
  UIFinal* final = uiFinal.get();
  if (!IsOpen(final)) {
    if (UIScreen* skip = uiSkip.get(); IsOpen(skip)) skip->Back();
    if (UIGame* hud = uiGame.get()) hud->ShowBtn(false);
    Open(final);
    if (final) final->Init(isLand);
  }
  // Only failures for which isLastUnlock holds are counted; a landing leaves the count as it is,
  // without resetting it.
  if (isLand || !mPrefs || !mPrefs->isLastUnlock()) return;
  const int stage = mPrefs->curStage();
  const int level = mPrefs->curLevel();
  if (mLastScene == stage && mLastLevel == level) {
    ++mDeadCount;
    // Failures on one level count 1, 2, 3: the third opens the skip screen, and so do the sixth
    // and the ninth.
    if (mDeadCount % 3 == 0) Open(uiSkip.get());
  } else {
    mLastScene = stage;
    mLastLevel = level;
    // The first failure on another level is itself counted, so the streak starts at 1 and not at
    // 0.
    mDeadCount = 1;
  }
}

void UIManager::ShowUISkip() { Open(uiSkip.get()); }
void UIManager::ShowUIBack() { Open(uiBack.get()); }
void UIManager::ShowUIStore() { Open(uiStore.get()); }
void UIManager::ShowUIRate() { Open(uiRate.get()); }
void UIManager::ShowUIVideo() { Open(uiVideo.get()); }
void UIManager::ShowUILoading() { Open(uiLoading.get()); }
void UIManager::ShowUISpin() { Open(uiSpin.get()); }
void UIManager::ShowUIUnlockProgress() { Open(uiUnlockProgress.get()); }
void UIManager::ShowUINewDec() { Open(uiNewDec.get()); }
void UIManager::ShowUIChest() {
  UIScreen* chest = uiChest.get();
  if (chest && !chest->isPlaceholder()) {
    Open(chest);
    return;
  }
  // Leaving the chest leads on to the results, so a scene without a working chest
  // goes there directly.
  if (!chest) eng::Log::Warning("UIManager: this scene has no chest screen; showing the results");
  if (GameManager* g = GameManager::Instance()) g->ShowUIFinal();
}
void UIManager::ShowUIDarts() { Open(uiDarts.get()); }

void UIManager::ShowUnlockNinja(int index) {
  UIScreen* free = uiFreeNinja.get();
  if (!free || free->isPlaceholder()) {
    // The ninja was already given by the caller; only the offer to wear it is missing.
    UnlockNinjaBack();
    return;
  }
  Open(free);
  // The screen is opened first and then gets the index as text, since OnMessage takes its argument
  // as a string.
  free->OnMessage("CreateFreeNinja", std::to_string(index));
}

void UIManager::UnlockNinjaBack() {
  UIScreen* chest = uiChest.get();
  // When the ninja came from the darts no chest is open, and nothing more happens here.
  if (!IsOpen(chest)) return;
  if (GameManager* g = GameManager::Instance()) g->ShowUIFinal();
  chest->Close();
}

void UIManager::TryCloseUIFinal() {
  if (UIFinal* f = uiFinal.get(); IsOpen(f)) f->Back();
}

void UIManager::ShowUIAnim(std::function<void()> onMid, std::function<void()> onComplete) {
  OpenAnim(false, std::move(onMid), std::move(onComplete));
}

void UIManager::SwitchUIAnim(std::function<void()> onMid, std::function<void()> onComplete) {
  OpenAnim(true, std::move(onMid), std::move(onComplete));
}

void UIManager::OpenAnim(bool isSwitch, std::function<void()> onMid, std::function<void()> onComplete) {
  UIAnim* anim = uiAnim.get();
  if (!anim) {
    if (onMid) onMid();
    if (onComplete) onComplete();
    return;
  }
  // An open curtain is not restarted; the callbacks given last run at its next steps.
  anim->onMid = std::move(onMid);
  // Both callbacks are set before Open, because a curtain with a missing half runs them straight
  // from OnEnable.
  anim->onComplete = std::move(onComplete);
  // The curtain reads isSwitchUI when it opens and again when it ends. Changing it from false to
  // true in between would skip the reset at the end and leave the time scale at 0.
  if (!anim->isOpen()) anim->isSwitchUI = isSwitch;
  Open(anim);
}

void UIManager::TryShowUIHint() {
  if (mPrefs && mPrefs->CanShowHint()) Open(uiHint.get());
}

eng::Vec3 UIManager::GetUILocalPos(const eng::Vec3& world) const { return transform()->InverseTransformPoint(world); }

eng::Vec3 UIManager::GetUILocalPos(const eng::Node* n) const {
  return n ? GetUILocalPos(n->transform()->position()) : eng::Vec3(0);
}

eng::Vec3 UIManager::GetUILocalPos(const eng::Component* c) const {
  return c ? GetUILocalPos(c->node()) : eng::Vec3(0);
}

}  // namespace game
