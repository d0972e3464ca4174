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
inline void ReadFloat(const Json& j, const char* key, float& v) {
  auto it = j.find(key);
  if (it != j.end() && it->is_number()) v = it->get<float>();
}
}  // namespace detail

template <>
struct Codec<JointSpring> {
  static void Read(const Json& j, JointSpring& v, ReadContext&) {
    if (!j.is_object()) return;
    detail::ReadFloat(j, "spring", v.spring);
    detail::ReadFloat(j, "damper", v.damper);
    detail::ReadFloat(j, "targetPosition", v.targetPosition);
  }
  static void Write(Json& j, const JointSpring& v, WriteContext&) {
    j = Json{{"spring", v.spring}, {"damper", v.damper}, {"targetPosition", v.targetPosition}};
  }
};

template <>
struct Codec<JointLimits> {
  static void Read(const Json& j, JointLimits& v, ReadContext&) {
    if (!j.is_object()) return;
    detail::ReadFloat(j, "min", v.min);
    detail::ReadFloat(j, "max", v.max);
    detail::ReadFloat(j, "bounciness", v.bounciness);
  }
  static void Write(Json& j, const JointLimits& v, WriteContext&) {
    j = Json{{"min", v.min}, {"max", v.max}, {"bounciness", v.bounciness}};
  }
};

template <>
struct Codec<JointMotor> {
  static void Read(const Json& j, JointMotor& v, ReadContext&) {
    if (!j.is_object()) return;
    detail::ReadFloat(j, "targetVelocity", v.targetVelocity);
    detail::ReadFloat(j, "force", v.force);
  }
  static void Write(Json& j, const JointMotor& v, WriteContext&) {
    j = Json{{"targetVelocity", v.targetVelocity}, {"force", v.force}};
  }
};

}  // namespace eng
