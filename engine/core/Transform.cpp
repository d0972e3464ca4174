/*
 * Stores position, rotation and scale relative to the parent node and derives the world values
 * from them on demand. The local setters mark the whole subtree dirty, and the world getters call
 * UpdateWorld, which recomputes the cache only when it is dirty. World setters convert their input
 * into the parent's space and go through the local setters, so the local values stay the single
 * source of truth.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Node.h"

namespace eng {

// The walk does not stop at a transform that is already dirty, since its version must still grow.
// Each local setter therefore costs a visit to the whole subtree.
void Transform::MarkDirty() {
  // Every transform below changes with this one; each gets a new version so that
  // observers (physics) see the move.
  ++mVersion;
  mDirty = true;
  for (auto& child : mNode->children()) child->mTransform.MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!mDirty) return;
  const Node* p = mNode->parent();
  if (p) {
    const Transform& pt = p->mTransform;
    // The parent's cache must be current before it is multiplied in; the climb ends at the first
    // clean ancestor or at the root.
    pt.UpdateWorld();
    // Scale applies first, then rotation, then translation, then the parent. With an unrotated
    // parent at x = 10 with scale 2, a child at local x = 3 lands at 10 + 2 * 3 = 16.
    mWorldMatrix = pt.mWorldMatrix * glm::translate(Mat4(1), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                   glm::scale(Mat4(1), mLocalScale);
    mWorldPosition = Vec3(mWorldMatrix[3]);
    mWorldRotation = glm::normalize(pt.mWorldRotation * mLocalRotation);
    // Multiplied per axis, so it ignores any shear that a rotated child gets under a non-uniformly
    // scaled parent; the matrix does include it.
    mWorldScale = pt.mWorldScale * mLocalScale;
  } else {
    mWorldMatrix = glm::translate(Mat4(1), mLocalPosition) * glm::mat4_cast(mLocalRotation) *
                   glm::scale(Mat4(1), mLocalScale);
    mWorldPosition = mLocalPosition;
    mWorldRotation = mLocalRotation;
    mWorldScale = mLocalScale;
  }
  mDirty = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
  mLocalPosition = p;
  MarkDirty();
}

void Transform::SetLocalRotation(const Quat& q) {
  mLocalRotation = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(const Vec3& s) {
  mLocalScale = s;
  MarkDirty();
}

Vec3 Transform::position() const {
  UpdateWorld();
  return mWorldPosition;
}

Quat Transform::rotation() const {
  UpdateWorld();
  return mWorldRotation;
}

Vec3 Transform::lossyScale() const {
  UpdateWorld();
  return mWorldScale;
}

const Mat4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return mWorldMatrix;
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetPosition(const Vec3& p) {
  const Node* parentNode = mNode->parent();
  // Undoes the parent's matrix, which must be invertible, so no parent axis may have scale 0.
  SetLocalPosition(parentNode ? parentNode->transform()->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  const Node* parentNode = mNode->parent();
  SetLocalRotation(parentNode ? glm::inverse(parentNode->transform()->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }

// With w = 0 the translation drops out, but rotation and scale still apply, so the length can
// change.
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }

Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0)); }

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vec3& eulerDegrees, bool worldSpace) {
  const Quat r = math::Euler(eulerDegrees);
  if (worldSpace) {
    // Multiplying on the left turns about the world axes; on the right, as below, about the
    // transform's own axes.
    SetRotation(r * rotation());
  } else {
    SetLocalRotation(mLocalRotation * r);
  }
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat r = math::AngleAxis(degrees, axis);
  // Turns the offset from the point, then the orientation by the same amount: 180 degrees about y
  // around x = 1 moves x = 3 to x = -1.
  SetPosition(point + r * (position() - point));
  SetRotation(r * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 dir = worldPoint - position();
  // A target at the transform's own position gives no direction, so the rotation is kept.
  if (glm::length(dir) < 1e-6f) return;
  SetRotation(math::LookRotation(dir, worldUp));
}

Transform* Transform::parent() const {
  Node* p = mNode->parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  mNode->SetParent(parent ? parent->node() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return mNode->childCount(); }

Transform* Transform::GetChild(int index) const {
  Node* c = mNode->GetChild(index);
  return c ? c->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  Node* n = mNode->Find(path);
  return n ? n->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return mNode->siblingIndex(); }

// A transform counts as a child of itself; null gives false.
bool Transform::IsChildOf(const Transform* other) const {
  return other && (other == this || mNode->IsDescendantOf(other->node()));
}

unsigned long long Transform::version() const { return mVersion; }

}  // namespace eng
