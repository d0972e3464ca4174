/*
 * Blends linearly between two alphas and hands the result to a component on the same node.
 */
#include "engine/ui/TweenAlpha.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"

namespace eng {

ENG_REGISTER(TweenAlpha)

void TweenAlpha::Describe(FieldVisitor& v) {
  UITweener::Describe(v);
  v.Field("from", from);
  v.Field("to", to);
}

void TweenAlpha::Apply(float f) {
  const float a = from + (to - from) * f;
  // The widget wins when both exist; with neither, nothing happens.
  if (auto* w = GetComponent<Widget>()) {
    w->SetAlpha(a);
  } else if (auto* p = GetComponent<Panel>()) {
    p->SetAlpha(a);
  }
}

}  // namespace eng
