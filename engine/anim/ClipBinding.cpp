/*
 * Bind gives each curve an index into one flat list of targets, a target being a distinct pair of
 * node and property; Sample, Blend and Apply then work on poses whose two arrays run parallel to
 * that list. Sample fills only the targets its clip animates, so a pose from Rest or Current
 * should go in first. A pose fits just the binding it came from, because another Bind numbers the
 * targets anew.
 */
#include "engine/anim/ClipBinding.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Transform.h"

namespace eng {

namespace {

Node* FindBelow(Node* root, const std::string& path) {
  if (path.empty() || path == ".") return root;
  return root->Find(path);
}

}  // namespace

// Curves on the same node and property share one target, even across clips, which is what lets
// Blend mix them. If two clips both move an arm and the second also turns it, the two position
// curves get 0 and the rotation 1. The rest value is read only when a target is first added.
int ClipBinding::TargetFor(Node* node, AnimationCurve::Property property) {
  for (size_t i = 0; i < mTargets.size(); ++i) {
    if (mTargets[i].node.get() == node && mTargets[i].property == property) return static_cast<int>(i);
  }
  Target t;
  t.node.Reset(node);
  t.property = property;
  Transform* tr = node->transform();
  if (property == AnimationCurve::Property::Position) t.restVector = tr->localPosition();
  else if (property == AnimationCurve::Property::Scale) t.restVector = tr->localScale();
  else t.restRotation = tr->localRotation();
  mTargets.push_back(t);
  return static_cast<int>(mTargets.size()) - 1;
}

void ClipBinding::Bind(Node* root, const std::vector<const AnimationClip*>& clips, const std::string& owner) {
  mTargets.clear();
  mCurveTargets.assign(clips.size(), {});
  mBound = true;
  for (size_t c = 0; c < clips.size(); ++c) {
    for (const AnimationCurve& curve : clips[c]->curves) {
      Node* node = root ? FindBelow(root, curve.path) : nullptr;
      if (!node) {
        Log::Warning(owner + ": clip \"" + clips[c]->name + "\" animates \"" + curve.path +
                     "\", which is not there; that curve is skipped");
        // Keeps entry k in step with curve k of the clip; without it later curves would be sampled
        // into the wrong targets.
        mCurveTargets[c].push_back(-1);
        continue;
      }
      mCurveTargets[c].push_back(TargetFor(node, curve.property));
    }
  }
}

ClipBinding::Pose ClipBinding::Rest() const {
  Pose p;
  for (const Target& t : mTargets) {
    // Both arrays grow for each target, so one index serves either; the half its property does not
    // use holds a default.
    p.vectors.push_back(t.restVector);
    p.rotations.push_back(t.restRotation);
  }
  return p;
}

ClipBinding::Pose ClipBinding::Current() const {
  Pose p = Rest();
  for (size_t i = 0; i < mTargets.size(); ++i) {
    Node* n = mTargets[i].node.get();
    if (!n) continue;
    Transform* tr = n->transform();
    switch (mTargets[i].property) {
      case AnimationCurve::Property::Position: p.vectors[i] = tr->localPosition(); break;
      case AnimationCurve::Property::Scale: p.vectors[i] = tr->localScale(); break;
      case AnimationCurve::Property::Rotation: p.rotations[i] = tr->localRotation(); break;
    }
  }
  return p;
}

void ClipBinding::Sample(size_t index, const AnimationClip& clip, float t, Pose& pose) const {
  if (index >= mCurveTargets.size()) return;
  const std::vector<int>& targets = mCurveTargets[index];
  for (size_t k = 0; k < clip.curves.size() && k < targets.size(); ++k) {
    const int i = targets[k];
    if (i < 0) continue;
    const AnimationCurve& curve = clip.curves[k];
    if (curve.property == AnimationCurve::Property::Rotation) pose.rotations[i] = curve.SampleRotation(t);
    else pose.vectors[i] = curve.SampleVector(t);
  }
}

void ClipBinding::Blend(const Pose& from, Pose& to, float w) {
  for (size_t i = 0; i < to.vectors.size() && i < from.vectors.size(); ++i) {
    // The weight is not clamped: from 2 to 10 with w 0.25 gives 4, w 0 gives from and w 1 keeps
    // to.
    to.vectors[i] = from.vectors[i] + (to.vectors[i] - from.vectors[i]) * w;
  }
  for (size_t i = 0; i < to.rotations.size() && i < from.rotations.size(); ++i) {
    to.rotations[i] = glm::normalize(glm::slerp(from.rotations[i], to.rotations[i], w));
  }
}

void ClipBinding::Apply(const Pose& pose) const {
  for (size_t i = 0; i < mTargets.size() && i < pose.vectors.size(); ++i) {
    Node* n = mTargets[i].node.get();
    if (!n) continue;
    Transform* tr = n->transform();
    switch (mTargets[i].property) {
      case AnimationCurve::Property::Position: tr->SetLocalPosition(pose.vectors[i]); break;
      case AnimationCurve::Property::Scale: tr->SetLocalScale(pose.vectors[i]); break;
      case AnimationCurve::Property::Rotation: tr->SetLocalRotation(pose.rotations[i]); break;
    }
  }
}

}  // namespace eng
