/*
 * Builds tweens that read and write a component through its own getter and setter, so each step
 * follows the setter's rules. A null target is logged and yields a default Tween.
 */
#include "engine/ui/WidgetTweens.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace {
bool Check(const void* p) {
  if (p) return true;
  Log::Error("Tween on a null widget");
  return false;
}
}  // namespace

Tween DOColor(Widget* w, const Color& end, float d) {
  if (!Check(w)) return Tween();
  // The lambdas hold a bare pointer, so the target set here is what ties the tween to the
  // component.
  return Tweens::To([w] { return w->color(); }, [w](Color c) { w->SetColor(c); }, end, d).SetTarget(w);
}

Tween DOFade(Widget* w, float end, float d) {
  if (!Check(w)) return Tween();
  // SetAlpha starts from the current colour, so red, green and blue may change meanwhile.
  return Tweens::To([w] { return w->alpha(); }, [w](float a) { w->SetAlpha(a); }, end, d).SetTarget(w);
}

Tween DOFade(Panel* p, float end, float d) {
  if (!Check(p)) return Tween();
  return Tweens::To([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, end, d).SetTarget(p);
}

Tween DOValue(ProgressBar* bar, float end, float d) {
  if (!Check(bar)) return Tween();
  return Tweens::To([bar] { return bar->value(); }, [bar](float v) { bar->SetValue(v); }, end, d).SetTarget(bar);
}

}  // namespace eng
