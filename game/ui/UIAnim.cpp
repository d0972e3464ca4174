/*
 * Runs the curtain as a chain of tweens: OnEnable starts the closing slide, the end of that slide
 * runs onMid and calls Uncover, and the end of the opening slide runs onComplete, restores the
 * time scale and closes the node. Only the second half's tween carries the callback, since both
 * halves take the same time. The tweens run on unscaled time, because the pausing form has set the
 * time scale to 0.
 */
#include "game/ui/UIAnim.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "game/services/Phone.h"

namespace game {

ENG_REGISTER(UIAnim)

void UIAnim::Describe(eng::FieldVisitor& v) {
  v.Field("animTime", animTime);
  v.Field("a", a);
  v.Field("b", b);
}

void UIAnim::Init() {
  mHasInit = true;
  Phone::Init();
  // The larger ratio is taken so that the halves cover both dimensions: 1280 x 960 gives max(1,
  // 1.333) = 1.333.
  const float scale = std::max(Phone::ScaledWidth() / 1280.0f, Phone::ScaledHeight() / 720.0f);
  for (eng::Node* half : {a.get(), b.get()}) {
    if (half) half->transform()->SetLocalScale(eng::Vec3(scale, scale, 1));
  }
  mPosA = eng::Vec3(-1280, 1280, 0) * scale;
  mPosB = eng::Vec3(1280, -1280, 0) * scale;
}

void UIAnim::OnEnable() {
  if (!mHasInit) Init();
  mIsOpen = true;
  if (isSwitchUI) {
    animTime = SWITCH_TIME;
  } else {
    eng::Time::SetTimeScale(0);
    animTime = PAUSE_TIME;
  }
  eng::Node* na = a.get();
  eng::Node* nb = b.get();
  if (!na || !nb) {
    // A curtain without its halves still runs its steps, at once.
    if (auto mid = onMid) mid();
    mIsOpen = false;
    if (auto done = onComplete) done();
    if (!isSwitchUI) eng::Time::SetTimeScale(1);
    Close();
    return;
  }
  na->transform()->SetLocalPosition(mPosA);
  nb->transform()->SetLocalPosition(mPosB);
  eng::DOLocalMove(na->transform(), eng::Vec3(0), animTime).SetUpdate(true);
  eng::Ref<UIAnim> self(this);
  eng::DOLocalMove(nb->transform(), eng::Vec3(0), animTime).SetUpdate(true).OnComplete([self] {
    UIAnim* c = self.get();
    if (!c) return;
    // Copies: the step may open the curtain again and replace the callbacks.
    if (auto mid = c->onMid) mid();
    // The middle step may have destroyed the curtain, so the reference is checked again before its
    // members are used.
    if (!self) return;
    c->mIsOpen = false;
    c->Uncover();
  });
}

void UIAnim::Uncover() {
  if (mIsOpen) return;
  eng::Node* na = a.get();
  eng::Node* nb = b.get();
  if (!na || !nb) return;
  eng::DOLocalMove(na->transform(), mPosB, animTime).SetEase(eng::Ease::InQuad).SetUpdate(true);
  eng::Ref<UIAnim> self(this);
  eng::DOLocalMove(nb->transform(), mPosA, animTime)
      .SetEase(eng::Ease::InQuad)
      .SetUpdate(true)
      .OnComplete([self] {
        UIAnim* c = self.get();
        if (!c) return;
        if (auto done = c->onComplete) done();
        if (!self) return;
        if (!c->isSwitchUI) eng::Time::SetTimeScale(1);
        c->Close();
      });
}

}  // namespace game
