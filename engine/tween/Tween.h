// A handle to a tween or sequence. Copies share one tween; a handle stays safe to
// use after its tween has died (IsActive() false, every call a no-op). Options
// chain: DOScale(t, 1.1f, 0.4f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/TweenCore.h"

namespace eng {

class Object;

class Tween {
 public:
  using Callback = std::function<void()>;

  Tween() = default;
  explicit Tween(std::shared_ptr<TweenCore> core) : mCore(std::move(core)) {}

  // ---- options ----
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // By name ("OutBack"); an unknown name keeps the current ease and logs a warning.
  Tween& SetEase(const std::string& name);
  Tween& SetDelay(float seconds);
  // loops: -1 endless; 0 and 1 play once.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: driven by unscaled time, so it plays while the time scale is 0.
  Tween& SetUpdate(bool ignoreTimeScale);
  // A node or a component. The tween dies silently (no callbacks) with its target.
  Tween& SetTarget(const Object* target);
  // The end value is an offset from the start value (read when the tween starts).
  Tween& SetRelative(bool relative = true);
  // False: the finished tween stays alive (Restart, Rewind) until killed.
  Tween& SetAutoKill(bool autoKill);
  // Plays from the given value to the current one; the given value is applied at
  // once. Single tweens only, before they start.
  Tween& From(bool relative = false);

  // ---- callbacks (one each; a later call replaces the earlier) ----
  Tween& OnStart(Callback cb);         // first time the playhead passes the delay
  Tween& OnUpdate(Callback cb);        // after every move of the value
  Tween& OnStepComplete(Callback cb);  // at the end of each loop
  Tween& OnComplete(Callback cb);      // at the end of the last loop
  Tween& OnKill(Callback cb);          // when killed (also after an auto-kill)

  // ---- control ----
  void Pause();
  void Play();
  void TogglePause();
  // From the start values, playing (the delay again unless told otherwise).
  void Restart(bool includeDelay = true);
  // Back to the start values, paused.
  void Rewind();
  // Jumps to the end, firing OnComplete (an endless tween ends its current loop);
  // auto-killed afterwards unless SetAutoKill(false).
  void Complete();
  // Stops here: no OnComplete, values stay as they are. With complete = true the
  // tween first jumps to its end as Complete() does.
  void Kill(bool complete = false);

  // ---- queries ----
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsSequence() const;
  // Seconds played, without the delay; with loops = false only within this loop.
  float Elapsed(bool includeLoops = true) const;
  // One loop, or all loops (infinity for endless ones).
  float Duration(bool includeLoops = true) const;
  int Loops() const;
  int CompletedLoops() const;
  float Delay() const;

  bool operator==(const Tween& o) const { return mCore == o.mCore; }
  bool operator!=(const Tween& o) const { return mCore != o.mCore; }
  const std::shared_ptr<TweenCore>& core() const { return mCore; }

 protected:
  // Settings that change the timing are locked once the tween sits in a sequence.
  bool Editable(const char* what) const;
  std::shared_ptr<TweenCore> mCore;
};

}  // namespace eng
