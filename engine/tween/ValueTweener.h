// A single tween of one value through a getter and a setter: float, int (rounded to
// the nearest), Vec2, Vec3 or Color. Start values are read when the playhead first
// passes the delay, or at once by From().
#pragma once
#include <cmath>
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/TweenCore.h"

namespace eng {

template <class T>
struct TweenValueOps {
  static T Lerp(const T& start, const T& change, float f) { return start + change * f; }
};
template <>
struct TweenValueOps<int> {
  static int Lerp(int start, int change, float f) {
    return static_cast<int>(std::lround(static_cast<double>(start) + static_cast<double>(change) * f));
  }
};

class ValueTweenerBase : public TweenCore {
 public:
  explicit ValueTweenerBase(float duration) : TweenCore(false), mDuration(duration < 0 ? 0 : duration) {}
  float LoopDuration() const override { return mDuration; }
  bool relative = false;
  // Turns the tween around: the given value becomes the start, applied at once,
  // and the current value the end.
  virtual void From(bool relativeFrom) = 0;

 private:
  float mDuration;
};

template <class T>
class ValueTweener final : public ValueTweenerBase {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // Adjusts start and end once they are known (shortest-way rotations).
  using Adjust = std::function<void(const T& start, T& end)>;

  ValueTweener(Getter getter, Setter setter, T end, float duration)
      : ValueTweenerBase(duration), mGetter(std::move(getter)), mSetter(std::move(setter)), mEndArg(end) {}

  void SetAdjust(Adjust adjust) { mAdjust = std::move(adjust); }

  void From(bool relativeFrom) override {
    if (!mActive || started() || !mGetter || !TargetAlive()) return;
    const T current = mGetter();
    mStart = relativeFrom ? current + mEndArg : mEndArg;
    mEnd = current;
    mChange = mEnd - mStart;
    mReady = true;
    if (mSetter) mSetter(mStart);
  }

  void Release() override {
    TweenCore::Release();
    mGetter = nullptr;
    mSetter = nullptr;
    mAdjust = nullptr;
  }

 protected:
  void Startup() override {
    if (mReady || !mGetter || !TargetAlive()) return;
    mStart = mGetter();
    mEnd = relative ? mStart + mEndArg : mEndArg;
    if (mAdjust && !relative) mAdjust(mStart, mEnd);
    mChange = mEnd - mStart;
    mReady = true;
  }

  void Render(const Playhead& now, bool) override {
    if (!mReady || !mSetter || !TargetAlive()) return;
    const float f = EasedFraction(now.loop, now.pos);
    const float offset = loopType == LoopType::Incremental ? static_cast<float>(now.loop) : 0.0f;
    mSetter(TweenValueOps<T>::Lerp(mStart, mChange, f + offset));
  }

 private:
  Getter mGetter;
  Setter mSetter;
  Adjust mAdjust;
  T mEndArg;
  T mStart{}, mEnd{}, mChange{};
  bool mReady = false;
};

}  // namespace eng
