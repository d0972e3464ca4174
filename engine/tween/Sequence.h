// A handle to a sequence: tweens, intervals and callbacks on one timeline, with
// loops and ease on the whole. Build it before it starts (it starts on the first
// update after creation); nested tweens belong to the sequence from then on.
#pragma once
#include "engine/tween/Tween.h"

namespace eng {

class SequenceCore;

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core);

  // At the end of the timeline.
  Sequence& Append(const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(Callback cb);
  // With the previously appended, joined, inserted or prepended tween: same start.
  Sequence& Join(const Tween& tween);
  // At `time` seconds from the start of the sequence.
  Sequence& Insert(float time, const Tween& tween);
  Sequence& InsertCallback(float time, Callback cb);
  // At the start, shifting everything else later.
  Sequence& Prepend(const Tween& tween);
  Sequence& PrependInterval(float seconds);
  Sequence& PrependCallback(Callback cb);

  // The options of Tween, returning the sequence for chaining.
  Sequence& SetEase(Ease ease, float overshoot = kDefaultOvershoot) { return Self(Tween::SetEase(ease, overshoot)); }
  Sequence& SetEase(const std::string& name) { return Self(Tween::SetEase(name)); }
  Sequence& SetDelay(float seconds) { return Self(Tween::SetDelay(seconds)); }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { return Self(Tween::SetLoops(loops, type)); }
  Sequence& SetUpdate(bool ignoreTimeScale) { return Self(Tween::SetUpdate(ignoreTimeScale)); }
  Sequence& SetTarget(const Object* target) { return Self(Tween::SetTarget(target)); }
  Sequence& SetAutoKill(bool autoKill) { return Self(Tween::SetAutoKill(autoKill)); }
  Sequence& OnStart(Callback cb) { return Self(Tween::OnStart(std::move(cb))); }
  Sequence& OnUpdate(Callback cb) { return Self(Tween::OnUpdate(std::move(cb))); }
  Sequence& OnStepComplete(Callback cb) { return Self(Tween::OnStepComplete(std::move(cb))); }
  Sequence& OnComplete(Callback cb) { return Self(Tween::OnComplete(std::move(cb))); }
  Sequence& OnKill(Callback cb) { return Self(Tween::OnKill(std::move(cb))); }

 private:
  Sequence& Self(Tween&) { return *this; }
  SequenceCore* seq() const;
};

}  // namespace eng
