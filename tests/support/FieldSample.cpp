/*
 * Registers both components and binds their members to the field names that documents use.
 */
#include "support/FieldSample.h"

namespace testsupport {

ENG_REGISTER(FieldTarget)
ENG_REGISTER(FieldSample)

void FieldTarget::Describe(eng::FieldVisitor& v) { v.Field("value", value); }

// resolvedAtAwake is left out because Awake computes it from target.
void FieldSample::Describe(eng::FieldVisitor& v) {
  v.Field("count", count);
  v.Field("speed", speed);
  v.Field("flag", flag);
  v.Field("label", label);
  v.Field("tint", tint);
  v.Field("offset", offset);
  v.Field("turn", turn);
  v.Field("mask", mask);
  v.Field("mode", mode);
  v.Field("node", node);
  v.Field("nodes", nodes);
  v.Field("target", target);
  v.Field("targets", targets);
}

}  // namespace testsupport
