// The UI's recurring animations on top of the tween library: pop-ins, slides that
// start from a given place, counting numbers, fades and bar fills. Each returns the
// tween so the caller can add easing, loops, delays, the update mode and callbacks;
// the operations that take a start value apply it at once, when called.
#pragma once
#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Tween.h"

namespace eng {
class Transform;
class Widget;
class Label;
class ProgressBar;
}  // namespace eng

namespace game {

class TweenHelper {
 public:
  static eng::Tween DOScaleNew(eng::Transform* t, float start, float end, float duration);
  static eng::Tween DOLocalMoveNew(eng::Transform* t, const eng::Vec3& start, const eng::Vec3& end, float duration);
  // x and y from start to end; z stays where it is now.
  static eng::Tween DOLocalMoveXYNew(eng::Transform* t, const eng::Vec3& start, const eng::Vec3& end, float duration);
  static eng::Tween DOLocalMoveXNew(eng::Transform* t, float start, float end, float duration);
  static eng::Tween DOLocalMoveYNew(eng::Transform* t, float start, float end, float duration);
  // Pop-in: from half size (or `start`) to full size, easing OutBack.
  static eng::Tween DOScaleBig(eng::Transform* t, float duration);
  static eng::Tween DOScaleBig(eng::Transform* t, float start, float duration);
  static eng::Tween DOColor(eng::Widget* w, const eng::Color& color, float duration);
  static eng::Tween DOAlpha(eng::Widget* w, float alpha, float duration);
  static eng::Tween DOAlpha(eng::Widget* w, float start, float end, float duration);
  // Counts an integer from start to end, linear; the label shows every value reached.
  static eng::Tween DONumber(eng::Label* label, int start, int end, float duration);
  static eng::Tween DOValue(eng::ProgressBar* bar, float end, float duration);
  static eng::Tween DOValue(eng::ProgressBar* bar, float start, float end, float duration);
  // InOutQuad, `loops` loops of kind Yoyo (-1: endless).
  static eng::Tween& SetYoyo(eng::Tween& tween, int loops);
  // A throb while something counts: from size 1 to `scale` and back, each way in
  // `step` seconds, linear, for about `duration` (an even number of ways, so it ends
  // at size 1).
  static eng::Tween DOPulse(eng::Transform* t, float scale, float step, float duration);
  // How long a gold counter takes to count a change: 0.2 s a coin, 0.1 to 0.4 s.
  static float GoldCountTime(int change);
};

}  // namespace game
