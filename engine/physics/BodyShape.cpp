/*
 * Gathers a body's colliders into one Bullet compound and works out its centre of mass, principal
 * axes and inertia. Build poses the colliders in the body node's frame, ComputeFrame derives the
 * mass frame from their volumes or the overrides, and the children are then added relative to that
 * frame. Inertia is also kept per unit mass, so UpdateMass can rescale it without a rebuild.
 * PosesChanged compares the stored poses with fresh ones to tell when Build is due again.
 */
#include "engine/physics/BodyShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"

namespace eng {
namespace {
// Inertia per unit mass of a body without colliders: a solid sphere of radius 0.5.
constexpr float kDefaultUnitInertia = 0.1f;
// Keeps each principal inertia above zero, so that its inverse stays finite.
constexpr float kMinInertia = 1e-9f;
// Relative poses closer than this are the same (they come back from float maths).
constexpr float kPoseTolerance = 1e-5f;
}  // namespace

btTransform BodyShape::PoseIn(const Node& bodyNode, const Collider& c) {
  // Composed from local transforms, so that the result does not wobble with the
  // body's world pose.
  Vec3 pos(0);
  Quat rot(1, 0, 0, 0);
  for (const Node* n = c.node(); n && n != &bodyNode; n = n->parent()) {
    const Transform* t = n->transform();
    pos = t->localPosition() + t->localRotation() * (t->localScale() * pos);
    rot = t->localRotation() * rot;
  }
  // The walk stops below the body node, so the body's own scale is still missing. A child at x = 1
  // under a body of scale 2 ends up at x = 2 in the unscaled frame.
  pos *= bodyNode.transform()->lossyScale();
  pos += rot * c.ScaledCenter();
  return bt::ToBt(pos, glm::normalize(rot));
}

void BodyShape::Clear() {
  // Goes from the last index down, so a removal never disturbs the indices still to come.
  for (int i = mCompound.getNumChildShapes(); i-- > 0;) mCompound.removeChildShapeByIndex(i);
  mChildren.clear();
}

void BodyShape::Build(const Node& bodyNode, const std::vector<Collider*>& colliders, float mass,
                      const Overrides& overrides) {
  // Empties the compound first, because EnsureShape below may replace shapes it would still point
  // to.
  Clear();
  mSmallestExtent = 0.5f;
  bool first = true;
  for (Collider* c : colliders) {
    c->EnsureShape();
    const Collider::ShapeMass m = c->ComputeMass(c->WorldScale());
    mChildren.push_back({c, PoseIn(bodyNode, *c), m.volume, m.inertia});
    btVector3 lo, hi;
    c->shape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float extent = std::min({half.x(), half.y(), half.z()});
    // The first collider replaces the 0.5 default instead of being capped by it: a lone shape of
    // half size 2 gives 2.
    mSmallestExtent = first ? extent : std::min(mSmallestExtent, extent);
    first = false;
  }
  ComputeFrame(mass, overrides);
  const btTransform inv = mFrame.inverse();
  // Undoes the mass frame for the children: mFrame * (inv * pose) is the pose again, so shapes
  // stay in place although the body's origin moves to the centre of mass.
  for (const Child& ch : mChildren) mCompound.addChildShape(inv * ch.pose, ch.collider->shape());
  mCompound.recalculateLocalAabb();
}

void BodyShape::ComputeFrame(float mass, const Overrides& o) {
  float total = 0;
  for (const Child& ch : mChildren) total += ch.volume;
  // With almost no volume, dividing by the total would blow up, so the colliders count equally.
  const bool byCount = total <= 1e-12f;
  btVector3 centroid(0, 0, 0);
  for (const Child& ch : mChildren) {
    // Volumes 1 and 3 at x = 0 and x = 4 weigh 0.25 and 0.75, giving a centroid at x = 3.
    const float w = byCount ? 1.0f / mChildren.size() : ch.volume / total;
    centroid += ch.pose.getOrigin() * w;
  }
  const btVector3 com = o.centerOfMass ? bt::ToBt(o.center) : centroid;

  btMatrix3x3 rot = btMatrix3x3::getIdentity();
  Vec3 unit(kDefaultUnitInertia);
  if (o.inertia) {
    rot.setRotation(bt::ToBt(glm::normalize(o.inertiaRotation)));
    // Divided by mass here because the end of this method multiplies by it again: an override of 6
    // at mass 2 is stored as 3 and comes back as 6.
    unit = glm::max(o.inertiaDiagonal, Vec3(kMinInertia)) / std::max(mass, 1e-7f);
  } else if (!mChildren.empty() && !byCount) {
    // Uniform density at unit total mass; parallel axes to the centre of mass.
    const float density = 1.0f / total;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Child& ch : mChildren) {
      const btMatrix3x3& r = ch.pose.getBasis();
      const btMatrix3x3 local(ch.inertia.x, 0, 0, 0, ch.inertia.y, 0, 0, 0, ch.inertia.z);
      const btMatrix3x3 part = r * local * r.transpose();
      const btVector3 d = ch.pose.getOrigin() - com;
      const float m = ch.volume;
      const float d2 = d.length2();
      // The parallel axis term for a child away from the centre of mass. Two volumes of 1 at x =
      // -1 and x = 1 have density 0.5, and their shifts add 0 about x and 1 about y and z.
      const btMatrix3x3 shift(m * (d2 - d.x() * d.x()), -m * d.x() * d.y(), -m * d.x() * d.z(),
                              -m * d.y() * d.x(), m * (d2 - d.y() * d.y()), -m * d.y() * d.z(),
                              -m * d.z() * d.x(), -m * d.z() * d.y(), m * (d2 - d.z() * d.z()));
      for (int i = 0; i < 3; ++i) tensor[i] += (part[i] + shift[i]) * density;
    }
    // Leaves the principal moments on the tensor's diagonal and their axes in rot, which becomes
    // the mass frame's rotation.
    tensor.diagonalize(rot, 1e-9f, 32);
    unit = glm::max(Vec3(tensor[0][0], tensor[1][1], tensor[2][2]), Vec3(kMinInertia));
  }
  mFrame = btTransform(rot, com);
  mUnitInertia = unit;
  mInertia = unit * mass;
}

// The mass frame does not depend on mass, so the children stay put. An overridden inertia is
// absolute and keeps its value; a computed one grows with the mass.
void BodyShape::UpdateMass(float mass, const Overrides& o) {
  if (o.inertia) {
    mInertia = glm::max(o.inertiaDiagonal, Vec3(kMinInertia));
    mUnitInertia = mInertia / std::max(mass, 1e-7f);
  } else {
    mInertia = mUnitInertia * mass;
  }
}

bool BodyShape::PosesChanged(const Node& bodyNode) const {
  for (const Child& ch : mChildren) {
    if (ch.collider->WorldScale() != ch.collider->shapeScale()) return true;
    const btTransform now = PoseIn(bodyNode, *ch.collider);
    if ((now.getOrigin() - ch.pose.getOrigin()).length() > kPoseTolerance) return true;
    const btQuaternion a = now.getRotation(), b = ch.pose.getRotation();
    // q and -q are the same rotation, so the absolute dot product is compared with 1.
    if (std::fabs(std::fabs(a.dot(b)) - 1.0f) > kPoseTolerance) return true;
  }
  return false;
}

}  // namespace eng
