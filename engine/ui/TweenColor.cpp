/*
 * Blends all colour channels linearly by the factor f, and does nothing on a node without a
 * widget.
 */
#include "engine/ui/TweenColor.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"

namespace eng {

ENG_REGISTER(TweenColor)

void TweenColor::Describe(FieldVisitor& v) {
  UITweener::Describe(v);
  v.Field("from", from);
  v.Field("to", to);
}

void TweenColor::Apply(float f) {
  if (auto* w = GetComponent<Widget>()) w->SetColor(from + (to - from) * f);
}

}  // namespace eng
