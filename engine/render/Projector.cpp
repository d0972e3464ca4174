/*
 * Derives the matrices of a projector from its fields and its node's position and rotation, and
 * keeps the list of enabled projectors. A world point goes through worldToProjectorMatrix and then
 * projectionMatrix to clip space; textureMatrix, contentMatrix and frustum all build on that
 * product. The matrices are worked out anew on each call, so a changed field or a moved node shows
 * at once.
 */
#include "engine/render/Projector.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"
#include "engine/render/RenderLocal.h"
#include "engine/render/Material.h"

namespace eng {
ENG_REGISTER(Projector)

Projector::~Projector() { RemoveLive(this); }

void Projector::Describe(FieldVisitor& v) {
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("fieldOfView", fieldOfView);
  v.Field("aspectRatio", aspectRatio);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("ignoreLayers", ignoreLayers);
  v.Field("material", material);
}

void Projector::OnEnable() {
  AddLive(this);
}

void Projector::OnDisable() { RemoveLive(this); }

const std::vector<Projector*>& Projector::allProjectors() { return LiveItems<Projector>(); }

Mat4 Projector::projectionMatrix() const {
  // Keeps the far plane beyond the near one: equal planes would divide by zero in the depth terms.
  const float f = std::max(farClipPlane, nearClipPlane + 1e-4f);
  if (orthographic) {
    const float h = orthographicSize, w = orthographicSize * aspectRatio;
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, f);
  }
  return glm::perspectiveLH_NO(fieldOfView * kDeg2Rad, aspectRatio, std::max(nearClipPlane, 1e-4f), f);
}

Mat4 Projector::worldToProjectorMatrix() const {
  const Transform* t = transform();
  // The node's scale is left out, so scaling the node does not resize the projection.
  return glm::inverse(glm::translate(Mat4(1), t->position()) * glm::mat4_cast(t->rotation()));
}

Mat4 Projector::textureMatrix() const {
  const Mat4 bias = glm::translate(Mat4(1), Vec3(0.5f)) * glm::scale(Mat4(1), Vec3(0.5f));
  return bias * projectionMatrix() * worldToProjectorMatrix();
}

Mat4 Projector::contentMatrix() const {
  const Vec2 lo = glm::clamp(contentMin, Vec2(-1), Vec2(1)), hi = glm::clamp(contentMax, Vec2(-1), Vec2(1));
  // The floor keeps the division below finite. With x from 0 to 1 the shift is -0.5 and the scale
  // 2, so 0 lands on -1 and 1 on 1.
  const Vec2 size = glm::max(hi - lo, Vec2(1e-6f));
  // Maps lo..hi onto -1..1.
  const Mat4 fit = glm::scale(Mat4(1), Vec3(2.0f / size.x, 2.0f / size.y, 1.0f)) *
                   glm::translate(Mat4(1), Vec3(-(lo + hi) * 0.5f, 0.0f));
  return fit * projectionMatrix() * worldToProjectorMatrix();
}

Frustum Projector::frustum() const { return Frustum::FromMatrix(projectionMatrix() * worldToProjectorMatrix()); }

}  // namespace eng
