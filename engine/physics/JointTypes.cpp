/*
 * Turns a hinge's spring, limits and motor settings into JSON objects and back. Each Read first
 * makes sure it was given an object, then takes its keys one at a time, so a partial object
 * changes only what it names. Each Write puts out every member, defaults included.
 */
#include "engine/physics/JointTypes.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"

namespace eng {

namespace {
// A missing key leaves v as it was: reading {"spring": 10} over a spring with damper 1 sets the 10
// and keeps the 1. The scope is held while the number is read.
void ReadFloat(const Json& j, const char* key, float& v, ReadContext& ctx) {
  if (const Json* m = JsonMember(j, key)) {
    ReadContext::Scope at(ctx, key);
    Codec<float>::Read(*m, v, ctx);
  }
}
bool IsSettingsObject(const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Expected("an object of settings", j);
  return j.is_object();
}
}  // namespace

void Codec<JointSpring>::Read(const Json& j, JointSpring& v, ReadContext& ctx) {
  if (!IsSettingsObject(j, ctx)) return;
  ReadFloat(j, "spring", v.spring, ctx);
  ReadFloat(j, "damper", v.damper, ctx);
  ReadFloat(j, "targetPosition", v.targetPosition, ctx);
}
void Codec<JointSpring>::Write(Json& j, const JointSpring& v, WriteContext&) {
  j = Json{{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
}

void Codec<JointLimits>::Read(const Json& j, JointLimits& v, ReadContext& ctx) {
  if (!IsSettingsObject(j, ctx)) return;
  ReadFloat(j, "min", v.min, ctx);
  ReadFloat(j, "max", v.max, ctx);
  ReadFloat(j, "bounciness", v.bounciness, ctx);
}
void Codec<JointLimits>::Write(Json& j, const JointLimits& v, WriteContext&) {
  j = Json{{"min", v.min}, {"max", v.max}, {"bounciness", v.bounciness}};
}

void Codec<JointMotor>::Read(const Json& j, JointMotor& v, ReadContext& ctx) {
  if (!IsSettingsObject(j, ctx)) return;
  ReadFloat(j, "targetVelocity", v.targetVelocity, ctx);
  ReadFloat(j, "force", v.force, ctx);
}
void Codec<JointMotor>::Write(Json& j, const JointMotor& v, WriteContext&) {
  j = Json{{"targetVelocity", v.targetVelocity}, {"force", v.force}};
}

}  // namespace eng
