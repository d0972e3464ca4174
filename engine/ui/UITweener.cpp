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
  }
  if (mDelayLeft > 0) {
    mDelayLeft -= dt;
    if (mDelayLeft > 0) return;
    dt = -mDelayLeft;
    mDelayLeft = 0;
  }
  if (duration <= 0) {
    mFactor = mDirection > 0 ? 1.0f : 0.0f;
  } else {
    mFactor += dt / duration * mDirection;
  }
  switch (style) {
    case Style::Loop:
      mFactor -= std::floor(mFactor);
      break;
    case Style::PingPong:
      if (mFactor > 1) {
        mFactor = 2 - mFactor;
        mDirection = -1;
      } else if (mFactor < 0) {
        mFactor = -mFactor;
        mDirection = 1;
      }
      mFactor = math::Clamp01(mFactor);
      break;
    case Style::Once:
      mFactor = math::Clamp01(mFactor);
      break;
  }
  Sample(mFactor);
  const bool atEnd = mDirection > 0 ? mFactor >= 1 : mFactor <= 0;
  if (style == Style::Once && atEnd) {
    SetEnabled(false);
    onFinished();
  }
}

}  // namespace eng
