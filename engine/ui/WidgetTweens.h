// Tween shortcuts on UI widgets, panels and progress bars. Each targets the
// component it changes, so it dies with it; Tweens::Kill(node) also stops them.
#pragma once
#include "engine/core/Color.h"
#include "engine/tween/Tween.h"

namespace eng {

class Widget;
class Panel;
class ProgressBar;

// The widget's whole colour, alpha included.
Tween DOColor(Widget* w, const Color& end, float duration);
// The widget's alpha only.
Tween DOFade(Widget* w, float endAlpha, float duration);
Tween DOFade(Panel* p, float endAlpha, float duration);
// The bar's value (0..1).
Tween DOValue(ProgressBar* bar, float end, float duration);

}  // namespace eng
