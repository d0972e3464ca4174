// Runs every live tween and sequence: scaled ones with the game's delta time, then
// unscaled ones with the real delta time, each group in creation order. Tweens
// created during an update first move in the next one; killed ones are dropped
// once no tween callback is running.
#pragma once
#include <memory>
#include <vector>

namespace eng {

class Object;
class TweenCore;

class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Update(float deltaTime, float unscaledDeltaTime);
  // Kills everything without callbacks (engine teardown: their captures may be gone).
  void KillAll();

  void Add(std::shared_ptr<TweenCore> core);
  // Kills the top-level tweens whose target is `target` (for a node: also those
  // targeting one of its components), firing OnKill; with complete = true they
  // first jump to their end. Returns how many.
  int Kill(const Object* target, bool complete);
  // Kills every top-level tween, firing OnKill.
  int KillAllWithCallbacks(bool complete);
  int Complete(const Object* target);
  bool IsTweening(const Object* target) const;
  // Live top-level tweens and sequences.
  int activeCount() const;
  // Tween callbacks running now (cores are released only when none is).
  void EnterCallback() { ++mCallbackDepth; }
  void LeaveCallback() { --mCallbackDepth; }
  int callbackDepth() const { return mCallbackDepth; }

 private:
  void Step(const std::shared_ptr<TweenCore>& core, float dt);
  void Compact();
  static bool Matches(const TweenCore& core, const Object* target);

  std::vector<std::shared_ptr<TweenCore>> mTweens;
  int mUpdating = 0;
  int mCallbackDepth = 0;
};

}  // namespace eng
