/*
 * Blends each axis separately and linearly: from 1 to 3, f 0.5 gives a scale of 2.
 */
#include "engine/ui/TweenScale.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

ENG_REGISTER(TweenScale)

void TweenScale::Describe(FieldVisitor& v) {
  UITweener::Describe(v);
  v.Field("from", from);
  v.Field("to", to);
}

void TweenScale::Apply(float f) { transform()->SetLocalScale(from + (to - from) * f); }

}  // namespace eng
