// The shared state behind a tween handle: timing, loops, easing, target, callbacks
// and play state, and the playhead logic common to single tweens and sequences.
// Handles and the manager share it; a sequence owns the cores nested in it.
#pragma once
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore {
 public:
  using Callback = std::function<void()>;

  explicit TweenCore(bool isSequence) : mIsSequence(isSequence) {}
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings (read by the playhead on every move) ----
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  float overshoot = kDefaultOvershoot;
  bool autoKill = true;
  bool ignoreTimeScale = false;
  Callback onStart, onUpdate, onStepComplete, onComplete, onKill;

  bool isSequence() const { return mIsSequence; }
  // Length of one loop.
  virtual float LoopDuration() const = 0;
  // Delay plus every loop; infinite for endless loops.
  double TotalDuration() const;

  // A destroyed target kills the tween silently (its callbacks may capture it).
  void SetTarget(const Object* target, const Object* targetNode);
  bool hasTarget() const { return mTargetKey != nullptr; }
  bool TargetAlive() const;
  const Object* targetKey() const { return mTargetKey; }
  const Object* targetNodeKey() const { return mTargetNodeKey; }

  bool active() const { return mActive; }
  bool playing() const { return mPlaying; }
  bool started() const { return mStarted; }
  bool complete() const { return mComplete; }
  double timeline() const { return mTimeline; }
  int completedLoops() const { return mCompletedLoops; }
  TweenCore* parent() const { return mParent; }
  void SetParent(TweenCore* parent) { mParent = parent; }
  void SetPlaying(bool playing) { mPlaying = playing; }

  // Moves the playhead to `t` seconds from the start (delay included) and applies
  // the value there; callbacks fire only when `fire` is set.
  void Goto(double t, bool fire);
  void Advance(float dt) { Goto(mTimeline + dt, true); }
  // To the end, with OnStepComplete and OnComplete; an endless tween ends its loop.
  void Complete();
  // Back to the start values, paused.
  void Rewind();
  void Restart(bool includeDelay);
  // Marks the tween dead; OnKill fires when `fire` is set.
  void Kill(bool fire);
  // Drops callbacks and value accessors so that captured objects are let go.
  virtual void Release();

 protected:
  struct Playhead {
    int loop = 0;       // index of the loop the playhead is in
    float pos = 0;      // seconds into that loop
    int completed = 0;  // loops completed (an exact loop end counts as completed)
    bool finished = false;
  };
  // First move past the delay: read start values.
  virtual void Startup() = 0;
  virtual void Render(const Playhead& now, bool fire) = 0;
  // Rewinds put the content back before its start (sequences re-arm callbacks).
  virtual void ResetContent() {}
  virtual void OnKilled() {}
  // Eased fraction of one loop at `pos`, mirrored on the way back of a yoyo.
  float EasedFraction(int loop, float pos) const;
  Playhead Locate(double t) const;
  // Runs a callback; false when it killed or moved this tween (the caller stops).
  bool Call(const Callback& cb, unsigned generation);
  static void Invoke(const Callback& cb);

  bool mActive = true;

 private:
  bool mIsSequence;
  bool mPlaying = true;
  bool mStarted = false;
  bool mComplete = false;
  double mTimeline = 0;
  int mCompletedLoops = 0;
  unsigned mGeneration = 0;
  TweenCore* mParent = nullptr;
  const Object* mTargetKey = nullptr;
  const Object* mTargetNodeKey = nullptr;
  std::weak_ptr<LifeToken> mTargetLife;
};

}  // namespace eng
