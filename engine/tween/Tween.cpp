/*
 * Implements the handle through which callers set up, control and query a tween whose state lives
 * in a shared core. Copies of a handle act on the same core, and an empty handle accepts the calls
 * and answers with zero or false. Changes that would disturb a parent sequence pass through
 * Editable first, while the queries also work on nested tweens.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/ValueTweener.h"

namespace eng {

// A parent sequence fixed its timeline from the length of the tween at insertion and drives its
// playback, so later changes to either must be refused.
bool Tween::Editable(const char* what) const {
  if (!mCore || !mCore->active()) return false;
  if (mCore->parent()) {
    Log::Warning(std::string("Tween inside a sequence: ") + what + " is ignored");
    return false;
  }
  return true;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (mCore) {
    mCore->ease = ease;
    mCore->overshoot = overshoot;
  }
  return *this;
}

// An unknown name keeps the current ease; a known one also resets the overshoot to its default.
Tween& Tween::SetEase(const std::string& name) {
  Ease e;
  if (!EaseCurve::Parse(name, e)) {
    Log::Warning("Unknown ease name: " + name);
    return *this;
  }
  return SetEase(e);
}

Tween& Tween::SetDelay(float seconds) {
  if (Editable("SetDelay") && !mCore->started()) mCore->delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Editable("SetLoops")) {
    // Any negative count is stored as -1, the endless case.
    mCore->loops = loops < 0 ? -1 : loops;
    mCore->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (mCore) mCore->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (!mCore) return *this;
  const Object* node = target;
  // For a component the owning node is recorded beside it, so the tween can be found by either;
  // another target stands for both.
  if (auto* c = dynamic_cast<const Component*>(target)) node = c->node();
  mCore->SetTarget(target, node);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // A sequence has no value of its own, so the cast fails and the call is silently ignored.
  if (auto* t = mCore ? dynamic_cast<ValueTweenerBase*>(mCore.get()) : nullptr) t->relative = relative;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (mCore) mCore->autoKill = autoKill;
  return *this;
}

Tween& Tween::From(bool relative) {
  auto* t = mCore ? dynamic_cast<ValueTweenerBase*>(mCore.get()) : nullptr;
  if (!t) {
    if (mCore) Log::Warning("From() applies to single tweens only");
    return *this;
  }
  if (t->started()) {
    Log::Warning("From() on a tween that has started is ignored");
    return *this;
  }
  t->From(relative);
  return *this;
}

Tween& Tween::OnStart(Callback cb) {
  if (IsActive()) mCore->onStart = std::move(cb);
  return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
  if (IsActive()) mCore->onUpdate = std::move(cb);
  return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
  if (IsActive()) mCore->onStepComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnComplete(Callback cb) {
  if (IsActive()) mCore->onComplete = std::move(cb);
  return *this;
}
Tween& Tween::OnKill(Callback cb) {
  if (IsActive()) mCore->onKill = std::move(cb);
  return *this;
}

void Tween::Pause() {
  if (Editable("Pause")) mCore->SetPlaying(false);
}

void Tween::Play() {
  // A completed tween is not set playing again from here.
  if (Editable("Play") && !mCore->complete()) mCore->SetPlaying(true);
}

void Tween::TogglePause() {
  if (!mCore) return;
  if (IsPlaying()) {
    Pause();
  } else {
    Play();
  }
}

void Tween::Restart(bool includeDelay) {
  if (Editable("Restart")) mCore->Restart(includeDelay);
}

void Tween::Rewind() {
  if (Editable("Rewind")) mCore->Rewind();
}

void Tween::Complete() {
  if (!Editable("Complete")) return;
  std::shared_ptr<TweenCore> keep = mCore;  // a callback may drop this handle
  keep->Complete();
  // Callbacks run by Complete may have killed or restarted the tween, so its state is checked
  // again before the automatic kill.
  if (keep->active() && keep->complete() && keep->autoKill) keep->Kill(true);
}

void Tween::Kill(bool complete) {
  if (!Editable("Kill")) return;
  // Holds the core through both calls, as callbacks may drop this handle.
  std::shared_ptr<TweenCore> keep = mCore;
  if (complete) keep->Complete();
  keep->Kill(true);
}

bool Tween::IsActive() const { return mCore && mCore->active(); }

bool Tween::IsPlaying() const {
  if (!IsActive()) return false;
  // A nested tween advances with its outermost sequence, so that one decides, whatever the tween's
  // own playing flag says.
  const TweenCore* root = mCore.get();
  while (root->parent()) root = root->parent();
  return root->playing() && !root->complete();
}

bool Tween::IsComplete() const { return mCore && mCore->complete(); }

bool Tween::IsSequence() const { return mCore && mCore->isSequence(); }

float Tween::Elapsed(bool includeLoops) const {
  if (!mCore) return 0;
  // The timeline includes the delay, and the result stays at 0 until the delay has passed. With
  // delay 1, loops of 2 seconds and the timeline at 6, 5 seconds are played; two completed loops
  // leave 1 second in the current one.
  const double played = std::max(0.0, mCore->timeline() - mCore->delay);
  if (includeLoops) return static_cast<float>(played);
  const float d = mCore->LoopDuration();
  if (d <= 0) return 0;
  // A finished tween reports a full loop, not the remainder after its completed loops.
  if (mCore->complete()) return d;
  return static_cast<float>(played - static_cast<double>(mCore->completedLoops()) * d);
}

float Tween::Duration(bool includeLoops) const {
  if (!mCore) return 0;
  if (!includeLoops) return mCore->LoopDuration();
  // The total counts the delay as well, which is taken out here so that both forms describe
  // playing time alone.
  return static_cast<float>(mCore->TotalDuration() - mCore->delay);
}

int Tween::Loops() const { return mCore ? mCore->loops : 0; }

int Tween::CompletedLoops() const { return mCore ? mCore->completedLoops() : 0; }

float Tween::Delay() const { return mCore ? mCore->delay : 0; }

}  // namespace eng
