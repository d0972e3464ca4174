/*
 * Moves one playhead along a timeline that includes the delay, turns its position into a loop and
 * an eased fraction, and fires the callbacks. Goto does the work: Complete goes through it with
 * callbacks on, Rewind and Restart with them off. A callback may kill or move the tween, so each
 * move takes a new generation number and gives up once that number is no longer current.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"

namespace eng {

double TweenCore::TotalDuration() const {
  const float d = LoopDuration();
  // Tested before the endless case, so a zero-length loop ends at the delay even with loops = -1.
  if (d <= 0) return delay;
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return delay + static_cast<double>(d) * (loops < 1 ? 1 : loops);
}

void TweenCore::SetTarget(const Object* target, const Object* targetNode) {
  mTargetKey = target;
  mTargetNodeKey = targetNode ? targetNode : target;
  if (target) {
    mTargetLife = target->life();
  } else {
    mTargetLife.reset();
  }
}

bool TweenCore::TargetAlive() const {
  if (!mTargetKey) return true;
  auto life = mTargetLife.lock();
  return life && life->alive;
}

float TweenCore::EasedFraction(int loop, float pos) const {
  const float d = LoopDuration();
  if (d <= 0) return 1;
  float p = pos / d;
  // Odd loops run backwards: 0.5 s into loop 1 of a 2 s yoyo gives 0.25, mirrored to 0.75.
  if (loopType == LoopType::Yoyo && (loop & 1)) p = 1 - p;
  return EaseCurve::Evaluate(ease, p, overshoot);
}

TweenCore::Playhead TweenCore::Locate(double t) const {
  const float d = LoopDuration();
  const int n = loops < 1 && loops >= 0 ? 1 : loops;
  double local = t - delay;
  if (local < 0) local = 0;
  if (d <= 0) return {0, 0, 1, true};
  // With delay 1 and three 2 s loops, t = 5 gives k = 2 and pos = 0, returned below as the end of
  // loop 1 with two loops completed.
  const double k = std::floor(local / d);
  if (n > 0 && k >= n) return {n - 1, d, n, true};
  const int loop = static_cast<int>(std::min(k, static_cast<double>(std::numeric_limits<int>::max() - 1)));
  float pos = static_cast<float>(local - static_cast<double>(loop) * d);
  if (pos > d) pos = d;
  // Exactly on a loop boundary the value shows the end of the loop just finished.
  if (loop > 0 && pos <= 0) return {loop - 1, d, loop, false};
  return {loop, pos, loop, false};
}

void TweenCore::Invoke(const Callback& cb) {
  if (!cb) return;
  // The engine's manager holds back releasing cores while a callback runs.
  Engine* engine = Engine::Current();
  if (engine) engine->tweens().EnterCallback();
  cb();
  if (engine) engine->tweens().LeaveCallback();
}

bool TweenCore::Call(const Callback& cb, unsigned generation) {
  Invoke(cb);
  return mActive && generation == mGeneration;
}

void TweenCore::Goto(double t, bool fire) {
  if (!mActive) return;
  const double total = TotalDuration();
  if (t < 0) t = 0;
  if (t > total) t = total;
  // An endless tween completed exactly on a loop boundary already stands at its new total; the
  // mComplete test lets that move through.
  if (mStarted && t == mTimeline && mComplete == (t >= total)) return;
  const unsigned gen = ++mGeneration;
  const double prev = mTimeline;
  mTimeline = t;

  if (t < delay) {
    // Back inside the delay: show the start values again.
    if (mStarted && t < prev) Render(Playhead{}, fire);
    mComplete = false;
    mCompletedLoops = 0;
    return;
  }
  if (!mStarted) {
    // Never cleared, even by Rewind, so Startup runs and OnStart fires at most once.
    mStarted = true;
    Startup();
    if (!mActive || gen != mGeneration) return;
    if (fire && !Call(onStart, gen)) return;
  }
  const Playhead now = Locate(t);
  Render(now, fire);
  if (!mActive || gen != mGeneration) return;

  const int prevCompleted = mCompletedLoops;
  mCompletedLoops = now.completed;
  if (fire && !Call(onUpdate, gen)) return;
  if (fire && t > prev) {
    for (int i = prevCompleted; i < mCompletedLoops; ++i) {
      if (!Call(onStepComplete, gen)) return;
    }
  }
  if (now.finished && !mComplete) {
    mComplete = true;
    if (fire) Call(onComplete, gen);
  } else if (!now.finished) {
    mComplete = false;
  }
}

void TweenCore::Complete() {
  if (!mActive || mComplete) return;
  if (loops < 0) {
    // An endless tween ends with the loop it is in.
    const Playhead here = Locate(mTimeline);
    // Without a delay, 5 s into endless 2 s loops gives 3, and exactly 4 s gives 2. The tween is
    // no longer endless afterwards.
    loops = here.pos >= LoopDuration() ? here.completed : here.completed + 1;
    if (loops < 1) loops = 1;
  }
  Goto(TotalDuration(), true);
}

void TweenCore::Rewind() {
  if (!mActive) return;
  ++mGeneration;
  if (mStarted) {
    Goto(0, false);
    ResetContent();
  }
  mTimeline = 0;
  mComplete = false;
  mCompletedLoops = 0;
  mPlaying = false;
}

void TweenCore::Restart(bool includeDelay) {
  if (!mActive) return;
  Rewind();
  mPlaying = true;
  if (!includeDelay && delay > 0) Goto(delay, false);
}

void TweenCore::Kill(bool fire) {
  if (!mActive) return;
  // Marked dead before OnKill runs, so a Kill from inside the callback returns at once; the new
  // generation stops a Goto in progress.
  mActive = false;
  mPlaying = false;
  ++mGeneration;
  OnKilled();
  if (fire) Invoke(onKill);
}

void TweenCore::Release() {
  onStart = onUpdate = onStepComplete = onComplete = onKill = nullptr;
}

}  // namespace eng
