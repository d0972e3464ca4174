// Vector and rotation helpers with the engine's conventions: +x right, +y up, +z
// forward; Euler angles in degrees, applied about z, then x, then y.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

namespace math {

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

// Rotation from Euler degrees (x, y, z): z first, then x, then y.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
// Euler degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
// Rotation of `degrees` about `axis` (axis need not be normalised).
Quat AngleAxis(float degrees, const Vec3& axis);
// Unsigned angle in degrees between two vectors (0 for a zero vector).
float Angle(const Vec3& a, const Vec3& b);
// Angle in degrees between two rotations.
float Angle(const Quat& a, const Quat& b);
// Rotation that looks along `forward` with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up());
Vec3 SafeNormalize(const Vec3& v);
// Rotation taking direction `from` onto direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Wraps degrees into (-180, 180].
float WrapAngle(float degrees);

}  // namespace math
}  // namespace eng
