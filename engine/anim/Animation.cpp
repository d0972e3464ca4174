/*
 * Plays one clip at a time over the node's descendants. Play stores an index into `clips` and
 * zeroes the clock; Update passes the frame's delta to Advance, which turns the clock into a time
 * within the clip, samples the clip over the current pose and applies the result. Play, Rebind and
 * Advance call EnsureBound first, because erasing unreadable clips shifts the indices.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace eng {

ENG_REGISTER(Animation)

void Animation::Describe(FieldVisitor& v) {
  v.Field("clips", clips);
  v.Field("clip", clip);
  v.Field("playAutomatically", playAutomatically);
  v.Field("speed", speed);
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

void Animation::EnsureBound() {
  if (mBinding.bound()) return;
  // Clips that did not read were logged where they stand in the document.
  clips.erase(std::remove_if(clips.begin(), clips.end(), [](const AnimationClip& c) { return !c.valid; }), clips.end());
  // Listed in the order of `clips` after the erase, so an index into `clips` also names the clip
  // in the binding; Advance relies on this when it samples.
  std::vector<const AnimationClip*> list;
  for (const AnimationClip& c : clips) list.push_back(&c);
  mBinding.Bind(node(), list, "Animation on " + (node() ? node()->path() : std::string("?")));
}

void Animation::Awake() {
  EnsureBound();
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

int Animation::ClipIndex(const std::string& name) const {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].valid && clips[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

bool Animation::Play(const std::string& name) {
  EnsureBound();
  const int i = ClipIndex(name);
  if (i < 0) {
    Log::Warning("Animation on " + node()->path() + ": no clip \"" + name + "\" to play");
    return false;
  }
  mPlaying = i;
  mTime = 0;
  return true;
}

void Animation::Stop() { mPlaying = -1; }

bool Animation::IsPlaying(const std::string& name) const {
  return mPlaying >= 0 && clips[static_cast<size_t>(mPlaying)].name == name;
}

void Animation::Rebind() {
  EnsureBound();
  mBinding.Apply(mBinding.Rest());
  mPlaying = -1;
}

void Animation::Advance(float dt) {
  EnsureBound();
  if (mPlaying < 0) return;
  const AnimationClip& c = clips[static_cast<size_t>(mPlaying)];
  mTime += dt * speed;
  float t = mTime;
  if (c.loop) {
    // The clock itself is not wrapped: at 7.5 in a clip of length 3 this samples 1.5.
    t = c.length > 0 ? std::fmod(mTime, c.length) : 0;
  } else if (mTime >= c.length) {
    // Playing ends here, but the sampling below still runs, so the last pose gets written.
    t = c.length;
    mPlaying = -1;
  }
  // Nodes this clip leaves alone keep whatever pose they have.
  ClipBinding::Pose pose = mBinding.Current();
  mBinding.Sample(static_cast<size_t>(&c - clips.data()), c, t, pose);
  mBinding.Apply(pose);
}

}  // namespace eng
