#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"

namespace eng {

void UITweener::Describe(FieldVisitor& v) {
  v.Field("duration", duration);
  v.Field("delay", delay);
  v.Field("ease", ease);
  v.Field("style", style);
  v.Field("ignoreTimeScale", ignoreTimeScale);
}

void UITweener::Sample(float factor) { Apply(EaseCurve::Evaluate(ease, math::Clamp01(factor))); }

void UITweener::SetTweenFactor(float factor) {
  mFactor = math::Clamp01(factor);
  Sample(mFactor);
}

void UITweener::ResetToBeginning() {
  mStarted = false;
  mFactor = mDirection < 0 ? 1.0f : 0.0f;
  Sample(mFactor);
}

void UITweener::Play(bool forward) {
  mDirection = forward ? 1.0f : -1.0f;
  if (!enabled()) {
    mStarted = false;
    SetEnabled(true);
  }
  Advance(0);
}

void UITweener::Update() { Advance(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void UITweener::Advance(float dt) {
  if (!mStarted) {
    mStarted = true;
    mDelayLeft = delay;
    // The value it starts from shows during the delay, not whatever was there.
    Sample(mFactor);
  }
  if (mDelayLeft > 0) {
    mDelayLeft -= dt;
    if (mDelayLeft > 0) return;
    dt = -mDelayLeft;
    mDelayLeft = 0;
  }
  if (duration <= 0) {
    // No time to run: the end of the direction, held there by every style.
    mFactor = mDirection > 0 ? 1.0f : 0.0f;
  } else {
    const float step = dt / duration;
    switch (style) {
      case Style::Loop:
        mFactor += step * mDirection;
        mFactor -= std::floor(mFactor);
        break;
      case Style::PingPong: {
        // As a phase that only grows over a period of two (up over the first half,
        // down over the second), so that a step may pass several ends (a long
        // frame, a short tween).
        float phase = (mDirection > 0 ? mFactor : 2 - mFactor) + step;
        phase -= 2.0f * std::floor(phase * 0.5f);
        mFactor = phase <= 1 ? phase : 2 - phase;
        mDirection = phase < 1 ? 1.0f : -1.0f;
        break;
      }
      case Style::Once:
        mFactor = math::Clamp01(mFactor + step * mDirection);
        // Frames summed in floats land a hair short of the end: that is the end.
        if (mFactor < 1e-5f) mFactor = 0;
        if (mFactor > 1 - 1e-5f) mFactor = 1;
        break;
    }
  }
  Sample(mFactor);
  const bool atEnd = mDirection > 0 ? mFactor >= 1 : mFactor <= 0;
  if (style == Style::Once && atEnd) {
    SetEnabled(false);
    onFinished();
  }
}

}  // namespace eng
