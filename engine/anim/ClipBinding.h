// Ties clips to the nodes they animate below one root: finds each curve's node once,
// keeps the rest pose of every animated (node, property), samples clips into a pose,
// blends poses and writes them to the nodes. Only the properties some clip animates
// are ever written, so code may still move the root or other nodes freely.
#pragma once
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"

namespace eng {

class Node;

class ClipBinding {
 public:
  // One value per target: vectors for positions and scales, rotations for rotations.
  struct Pose {
    std::vector<Vec3> vectors;
    std::vector<Quat> rotations;
  };

  // Binds `clips` (by their index) under `root`, taking the current local transforms
  // as the rest pose. A curve whose node is missing is logged once, as a warning
  // naming `owner`, and never sampled.
  void Bind(Node* root, const std::vector<const AnimationClip*>& clips, const std::string& owner);
  bool bound() const { return mBound; }

  Pose Rest() const;
  // The animated values as they stand on the nodes now.
  Pose Current() const;
  // Writes clip `index`'s values at time `t` over `pose` (other targets keep theirs).
  void Sample(size_t index, const AnimationClip& clip, float t, Pose& pose) const;
  // `to` becomes from + (to - from) * w.
  static void Blend(const Pose& from, Pose& to, float w);
  void Apply(const Pose& pose) const;

 private:
  struct Target {
    Ref<Node> node;
    AnimationCurve::Property property;
    Vec3 restVector{0};
    Quat restRotation{1, 0, 0, 0};
  };
  int TargetFor(Node* node, AnimationCurve::Property property);

  bool mBound = false;
  std::vector<Target> mTargets;
  std::vector<std::vector<int>> mCurveTargets;  // per clip, per curve: target index or -1
};

}  // namespace eng
