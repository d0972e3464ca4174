/*
 * Builds tweens for transforms, widgets, labels and bars. Where a start value is given, it is
 * written to the target before the tween is made, because the library's tween sets off from the
 * value it finds there. In the basic builders a null target gives an empty tween and nothing is
 * touched; DOScaleBig and DOPulse build on DOScaleNew and add their own easing or loops.
 */
#include "game/ui/TweenHelper.h"

#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetTweens.h"
#include "game/data/DataExtension.h"

namespace game {

eng::Tween TweenHelper::DOScaleNew(eng::Transform* t, float start, float end, float duration) {
  if (!t) return eng::Tween();
  t->SetLocalScale(eng::Vec3(start));
  return eng::DOScale(t, end, duration);
}

eng::Tween TweenHelper::DOLocalMoveNew(eng::Transform* t, const eng::Vec3& start, const eng::Vec3& end,
                                       float duration) {
  if (!t) return eng::Tween();
  t->SetLocalPosition(start);
  return eng::DOLocalMove(t, end, duration);
}

eng::Tween TweenHelper::DOLocalMoveXYNew(eng::Transform* t, const eng::Vec3& start, const eng::Vec3& end,
                                         float duration) {
  if (!t) return eng::Tween();
  // The present z is used at both ends, so the z of `start` and `end` is ignored and the widget
  // keeps its depth.
  const float z = t->localPosition().z;
  t->SetLocalPosition(eng::Vec3(start.x, start.y, z));
  return eng::DOLocalMove(t, eng::Vec3(end.x, end.y, z), duration);
}

eng::Tween TweenHelper::DOLocalMoveXNew(eng::Transform* t, float start, float end, float duration) {
  if (!t) return eng::Tween();
  eng::Vec3 p = t->localPosition();
  p.x = start;
  t->SetLocalPosition(p);
  return eng::DOLocalMoveX(t, end, duration);
}

eng::Tween TweenHelper::DOLocalMoveYNew(eng::Transform* t, float start, float end, float duration) {
  if (!t) return eng::Tween();
  eng::Vec3 p = t->localPosition();
  p.y = start;
  t->SetLocalPosition(p);
  return eng::DOLocalMoveY(t, end, duration);
}

eng::Tween TweenHelper::DOScaleBig(eng::Transform* t, float duration) { return DOScaleBig(t, 0.5f, duration); }

eng::Tween TweenHelper::DOScaleBig(eng::Transform* t, float start, float duration) {
  eng::Tween tween = DOScaleNew(t, start, 1.0f, duration);
  tween.SetEase(eng::Ease::OutBack);
  return tween;
}

eng::Tween TweenHelper::DOColor(eng::Widget* w, const eng::Color& color, float duration) {
  return w ? eng::DOColor(w, color, duration) : eng::Tween();
}

eng::Tween TweenHelper::DOAlpha(eng::Widget* w, float alpha, float duration) {
  return w ? eng::DOFade(w, alpha, duration) : eng::Tween();
}

eng::Tween TweenHelper::DOAlpha(eng::Widget* w, float start, float end, float duration) {
  if (!w) return eng::Tween();
  w->SetAlpha(start);
  return eng::DOFade(w, end, duration);
}

eng::Tween TweenHelper::DONumber(eng::Label* label, int start, int end, float duration) {
  if (!label) return eng::Tween();
  // The counted value lives with the tween; the label only shows it.
  auto value = std::make_shared<int>(start);
  // The setter can run long after this call, so it holds a Ref and checks it on every step instead
  // of keeping the raw pointer.
  eng::Ref<eng::Label> ref(label);
  // Getter and setter share one counter, so the tween never has to parse the number back out of
  // the label's text.
  return eng::Tweens::To([value] { return *value; },
                         [value, ref](int v) {
                           *value = v;
                           if (eng::Label* l = ref.get()) l->SetText(std::to_string(v));
                         },
                         end, duration)
      .SetEase(eng::Ease::Linear)
      .SetTarget(label);
}

eng::Tween TweenHelper::DOValue(eng::ProgressBar* bar, float end, float duration) {
  if (!bar) return eng::Tween();
  eng::Tween t = eng::DOValue(bar, end, duration);
  t.SetEase(eng::Ease::Linear);
  return t;
}

eng::Tween TweenHelper::DOValue(eng::ProgressBar* bar, float start, float end, float duration) {
  if (!bar) return eng::Tween();
  // Must come before the call below, which animates from the bar's current value.
  bar->SetValue(start);
  return DOValue(bar, end, duration);
}

// Changes the tween it is given and returns that same reference, so calls can be chained.
eng::Tween& TweenHelper::SetYoyo(eng::Tween& tween, int loops) {
  tween.SetEase(eng::Ease::InOutQuad).SetLoops(loops, eng::LoopType::Yoyo);
  return tween;
}

eng::Tween TweenHelper::DOPulse(eng::Transform* t, float scale, float step, float duration) {
  eng::Tween tween = DOScaleNew(t, 1, scale, step);
  // Each loop is one way, so an even count finishes back at size 1: duration 1 with step 0.25
  // gives 4 ways, two throbs. `step` must not be zero, as it divides.
  tween.SetEase(eng::Ease::Linear).SetLoops(DataExtension::ToEven(duration / step), eng::LoopType::Yoyo);
  return tween;
}

// The sign is dropped, so spending takes as long as earning: a change of 1 or -1 takes 0.2 s, 2
// takes 0.4 s, 10 is capped at 0.4 s, and 0 still takes 0.1 s.
float TweenHelper::GoldCountTime(int change) {
  return DataExtension::Clamp(static_cast<float>(DataExtension::Abs(change)) * 0.2f, 0.1f, 0.4f);
}

}  // namespace game
