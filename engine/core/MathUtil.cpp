/*
 * Converts between Euler degrees, axes, directions and quaternions on top of glm, which works in
 * radians. Euler and ToEuler are a pair and must agree on the order y * x * z, since the matrix
 * entries ToEuler reads belong to that product. SafeNormalize turns a vector too short to have a
 * direction into zero, which LookRotation tests for.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace eng::math {

Quat Euler(const Vec3& d) {
  const Vec3 r = d * kDeg2Rad;
  const Quat qx = glm::angleAxis(r.x, Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(r.y, Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(r.z, Vec3(0, 0, 1));
  return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  // A tiny negative angle plus 360 rounds to exactly 360.0f; this brings it to 0.
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vec3 ToEuler(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  const Mat3 m = glm::mat3_cast(q);  // m[col][row]
  const float m12 = m[2][1];          // row 1, column 2
  float x, y, z;
  // m12 is -sin(x). Near x = 90 or -90, y and z turn about the same axis, so the other branch puts
  // the whole turn into y: Euler(90, 30, 10) comes back as (90, 20, 0).
  if (std::fabs(m12) < 0.999999f) {
    x = std::asin(math::Clamp(-m12, -1.0f, 1.0f));
    y = std::atan2(m[2][0], m[2][2]);  // m02, m22
    z = std::atan2(m[0][1], m[1][1]);  // m10, m11
  } else {
    x = m12 < 0 ? kPi / 2 : -kPi / 2;
    y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
    z = 0;
  }
  return {Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, SafeNormalize(axis));
}

Vec3 SafeNormalize(const Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-12f ? v / len : Vec3(0);
}

float Angle(const Vec3& a, const Vec3& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-15f || lb < 1e-15f) return 0;
  return std::acos(Clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}

float Angle(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value; the result is at most 180.
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(Clamp(d, 0.0f, 1.0f)) * kRad2Deg;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = SafeNormalize(forward);
  if (glm::length(f) < 0.5f) return Quat(1, 0, 0, 0);
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0), f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  Mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = SafeNormalize(from), b = SafeNormalize(to);
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return Quat(1, 0, 0, 0);
  if (d < -0.999999f) {
    // Opposite directions leave the axis open: one perpendicular to a will do, built from y when a
    // lies along x.
    Vec3 axis = glm::cross(Vec3(1, 0, 0), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(Vec3(0, 1, 0), a);
    return glm::angleAxis(kPi, glm::normalize(axis));
  }
  return glm::normalize(glm::rotation(a, b));
}

float WrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  // 270 becomes -90, and -180 becomes 180.
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

}  // namespace eng::math
