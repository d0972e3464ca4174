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

template <>
struct Codec<JointSpring> {
  static void Read(const Json& j, JointSpring& v, ReadContext& ctx);
  static void Write(Json& j, const JointSpring& v, WriteContext&);
};

template <>
struct Codec<JointLimits> {
  static void Read(const Json& j, JointLimits& v, ReadContext& ctx);
  static void Write(Json& j, const JointLimits& v, WriteContext&);
};

template <>
struct Codec<JointMotor> {
  static void Read(const Json& j, JointMotor& v, ReadContext& ctx);
  static void Write(Json& j, const JointMotor& v, WriteContext&);
};

}  // namespace eng
