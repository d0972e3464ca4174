// Position, rotation and scale of a node relative to its parent, with cached world
// values. Hierarchy queries forward to the owning node.
#pragma once
#include <string>

#include "engine/core/MathUtil.h"

namespace eng {

class Node;

class Transform {
 public:
  explicit Transform(Node* node) : mNode(node) {}

  Node* node() const { return mNode; }

  // Local values.
  const Vec3& localPosition() const { return mLocalPosition; }
  const Quat& localRotation() const { return mLocalRotation; }
  const Vec3& localScale() const { return mLocalScale; }
  // Derived from the quaternion on each call. The angles given to SetLocalEulerAngles are not
  // stored, so a different triple for the same rotation may be read back.
  Vec3 localEulerAngles() const { return math::ToEuler(mLocalRotation); }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

  // World values.
  Vec3 position() const;
  Quat rotation() const;
  // Three numbers cannot hold the shear a rotated child gets under an unevenly scaled parent, so
  // there this does not fully describe the world matrix.
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return math::ToEuler(rotation()); }
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& degrees) { SetRotation(math::Euler(degrees)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  // The axes come from rotation() with no scale applied here, so they are directions, not scaled
  // offsets.
  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
  // Undoes TransformDirection: both use the rotation alone, so position and scale have no part in
  // the result.
  Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;

  void Translate(const Vec3& delta, bool worldSpace = false);
  // Rotates by Euler degrees, in local space by default.
  void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

  // Hierarchy (held by the node).
  Transform* parent() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  bool IsChildOf(const Transform* other) const;

  // Bumps every time this transform's world value may have changed.
  unsigned long long version() const;

 private:
  friend class Node;
  void MarkDirty();
  void UpdateWorld() const;

  Node* mNode;
  Vec3 mLocalPosition{0};
  // GLM takes w first, so this is the identity rotation.
  Quat mLocalRotation{1, 0, 0, 0};
  Vec3 mLocalScale{1};

  // The world fields are mutable so that const getters can refresh them on demand. This starts
  // true because the identity values below are not computed ones.
  mutable bool mDirty = true;
  mutable Vec3 mWorldPosition{0};
  mutable Quat mWorldRotation{1, 0, 0, 0};
  mutable Vec3 mWorldScale{1};
  mutable Mat4 mWorldMatrix{1};
  // Not mutable, unlike the cache: const code such as UpdateWorld cannot bump it, so refreshing
  // the cache does not count as a change.
  unsigned long long mVersion = 1;
};

}  // namespace eng
