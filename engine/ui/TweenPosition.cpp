/*
 * Moves the node along a straight line; f is not clamped here, so values above 1 overshoot `to`.
 */
#include "engine/ui/TweenPosition.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

ENG_REGISTER(TweenPosition)

void TweenPosition::Describe(FieldVisitor& v) {
  UITweener::Describe(v);
  v.Field("from", from);
  v.Field("to", to);
}

void TweenPosition::Apply(float f) { transform()->SetLocalPosition(from + (to - from) * f); }

}  // namespace eng
