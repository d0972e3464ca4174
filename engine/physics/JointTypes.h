// The settings of a hinge joint's spring, limits and motor, with their scene-file
// form ({"spring": 10, "damper": 1, "targetPosition": 30} and so on).
#pragma once
#include <limits>

#include "engine/core/Fields.h"

namespace eng {

struct JointSpring {
  float spring = 0;          // N·m per radian
  float damper = 0;          // N·m per radian per second
  float targetPosition = 0;  // degrees
  bool operator==(const JointSpring& o) const {
    return spring == o.spring && damper == o.damper && targetPosition == o.targetPosition;
  }
};

struct JointLimits {
  float min = 0;         // degrees
  float max = 0;         // degrees
  float bounciness = 0;  // 0..1
};

struct JointMotor {
  float targetVelocity = 0;  // degrees per second
  float force = 0;           // N·m
};

namespace detail {
inline void ReadFloat(const Json& j, const char* key, float& v, ReadContext& ctx) {
  if (const Json* m = JsonMember(j, key)) {
    ReadContext::Scope at(ctx, key);
    Codec<float>::Read(*m, v, ctx);
  }
}
inline bool IsSettingsObject(const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Expected("an object of settings", j);
  return j.is_object();
}
}  // namespace detail

template <>
struct Codec<JointSpring> {
  static void Read(const Json& j, JointSpring& v, ReadContext& ctx) {
    if (!detail::IsSettingsObject(j, ctx)) return;
    detail::ReadFloat(j, "spring", v.spring, ctx);
    detail::ReadFloat(j, "damper", v.damper, ctx);
    detail::ReadFloat(j, "targetPosition", v.targetPosition, ctx);
  }
  static void Write(Json& j, const JointSpring& v, WriteContext&) {
    j = Json{{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
  }
};

template <>
struct Codec<JointLimits> {
  static void Read(const Json& j, JointLimits& v, ReadContext& ctx) {
    if (!detail::IsSettingsObject(j, ctx)) return;
    detail::ReadFloat(j, "min", v.min, ctx);
    detail::ReadFloat(j, "max", v.max, ctx);
    detail::ReadFloat(j, "bounciness", v.bounciness, ctx);
  }
  static void Write(Json& j, const JointLimits& v, WriteContext&) {
    j = Json{{"min", v.min}, {"max", v.max}, {"bounciness", v.bounciness}};
  }
};

template <>
struct Codec<JointMotor> {
  static void Read(const Json& j, JointMotor& v, ReadContext& ctx) {
    if (!detail::IsSettingsObject(j, ctx)) return;
    detail::ReadFloat(j, "targetVelocity", v.targetVelocity, ctx);
    detail::ReadFloat(j, "force", v.force, ctx);
  }
  static void Write(Json& j, const JointMotor& v, WriteContext&) {
    j = Json{{"targetVelocity", v.targetVelocity}, {"force", v.force}};
  }
};

}  // namespace eng
