/*
 * Blends the angles as plain numbers, not by the shortest way: 350 to 10 passes 180 halfway.
 */
#include "engine/ui/TweenRotation.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace eng {

ENG_REGISTER(TweenRotation)

void TweenRotation::Describe(FieldVisitor& v) {
  UITweener::Describe(v);
  v.Field("from", from);
  v.Field("to", to);
}

void TweenRotation::Apply(float f) { transform()->SetLocalEulerAngles(from + (to - from) * f); }

}  // namespace eng
