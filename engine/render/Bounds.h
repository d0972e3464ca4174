// An axis-aligned box (centre and half extents) and a view frustum of six planes,
// used for mesh bounds and camera culling.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace eng {

struct Bounds {
  Vec3 center{0};
  Vec3 extents{0};

  Bounds() = default;
  Bounds(const Vec3& c, const Vec3& size) : center(c), extents(size * 0.5f) {}
  static Bounds FromMinMax(const Vec3& lo, const Vec3& hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2.0f; }
  bool Contains(const Vec3& p) const {
    const Vec3 d = glm::abs(p - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
  void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
  // The box that holds this box after `m` (an affine transform).
  Bounds Transformed(const Mat4& m) const {
    const Vec3 c = Vec3(m * Vec4(center, 1.0f));
    const Mat3 a(m);
    Vec3 e(0);
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 3; ++j) e[i] += std::fabs(a[j][i]) * extents[j];
    }
    Bounds b;
    b.center = c;
    b.extents = e;
    return b;
  }
};

// Planes (normal pointing inside, w the offset) of a view-projection matrix with
// clip depth -w..w.
struct Frustum {
  std::array<Vec4, 6> planes{};

  static Frustum FromMatrix(const Mat4& m) {
    Frustum f;
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    f.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : f.planes) {
      const float len = glm::length(Vec3(p));
      if (len > 0) p /= len;
    }
    return f;
  }
  bool Intersects(const Bounds& b) const {
    for (const auto& p : planes) {
      const Vec3 n(p);
      const float r = glm::dot(b.extents, glm::abs(n));
      if (glm::dot(n, b.center) + p.w < -r) return false;
    }
    return true;
  }
};

}  // namespace eng
