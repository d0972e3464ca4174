// Base of the authored tweener components: a factor runs from 0 to 1 over
// `duration` after `delay` (the start value showing meanwhile), eased, once,
// looping or ping-ponging, and the subclass applies from/to at that factor. Enabled
// components play; Once ones disable themselves at the end and call onFinished.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/EaseCodec.h"
#include "engine/ui/NamedEnumCodec.h"

namespace eng {

class UITweener : public Component {
 public:
  enum class Style { Once, Loop, PingPong };

  float duration = 1;
  float delay = 0;
  Ease ease = Ease::Linear;
  Style style = Style::Once;
  // On by default: UI animations also play while the game is paused.
  bool ignoreTimeScale = true;
  CallbackList<> onFinished;

  void Describe(FieldVisitor& v) override;
  void Update() override;

  // Back to the start of the current direction (from when playing forward), applied
  // at once; the delay runs again.
  void ResetToBeginning();
  // Enables the tweener and plays towards `to` (forward) or `from` (reverse) from
  // where the factor is; the current value is applied at once.
  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Plays in the other direction.
  void Toggle() { Play(mDirection < 0); }

  float tweenFactor() const { return mFactor; }
  void SetTweenFactor(float factor);
  bool playingForward() const { return mDirection > 0; }
  // Applies the value at `factor` (eased) without moving the tweener.
  void Sample(float factor);

 protected:
  // Applies the value at eased factor `f` (0: from, 1: to; may leave 0..1).
  virtual void Apply(float f) = 0;

 private:
  void Advance(float dt);

  float mFactor = 0;
  float mDirection = 1;
  float mDelayLeft = 0;
  bool mStarted = false;
};

inline constexpr const char* kUITweenerStyleNames[] = {"Once", "Loop", "PingPong"};
ENG_NAMED_ENUM_CODEC(UITweener::Style, kUITweenerStyleNames, "tweener style")

}  // namespace eng
