/*
 * Steps the top-level cores, kills those whose target is gone and drops dead ones from the list.
 * Callbacks may add or kill tweens in the middle of a walk, so the walks that run them go by index
 * and hold a shared_ptr to the current core, and Compact puts off removal until no update or
 * callback is running. Cores with a parent are skipped here and leave the list without being
 * released.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/tween/TweenCore.h"

namespace eng {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
  for (auto& core : mTweens) {
    // Handles may keep a core alive after the manager, so its captures are dropped here.
    core->Kill(false);
    core->Release();
  }
}

void TweenManager::Add(std::shared_ptr<TweenCore> core) {
  if (core) mTweens.push_back(std::move(core));
}

void TweenManager::Step(const std::shared_ptr<TweenCore>& core, float dt) {
  if (!core->active() || core->parent()) return;
  // Checked before the play state, so a paused tween also dies with its target.
  if (!core->TargetAlive()) {
    core->Kill(false);
    return;
  }
  if (!core->playing() || core->complete() || dt <= 0) return;
  core->Advance(dt);
  // Read again after Advance, whose callbacks may have killed or rewound the tween.
  if (core->active() && core->complete() && core->autoKill) core->Kill(true);
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  ++mUpdating;
  // Fixed before both passes so that tweens added by callbacks wait for the next update; Compact
  // does nothing meanwhile, which keeps the indexes valid.
  const size_t n = mTweens.size();
  for (int pass = 0; pass < 2; ++pass) {
    const bool unscaled = pass == 1;
    for (size_t i = 0; i < n && i < mTweens.size(); ++i) {
      std::shared_ptr<TweenCore> core = mTweens[i];  // kept alive through its callbacks
      if (core->ignoreTimeScale != unscaled) continue;
      Step(core, unscaled ? unscaledDeltaTime : deltaTime);
    }
  }
  --mUpdating;
  Compact();
}

void TweenManager::Compact() {
  if (mUpdating > 0 || mCallbackDepth > 0) return;
  std::vector<std::shared_ptr<TweenCore>> dead;
  // Keeps creation order and, unlike remove_if, leaves the rejected pointers intact for the loop
  // below.
  auto keep = std::stable_partition(mTweens.begin(), mTweens.end(),
                                    [](const std::shared_ptr<TweenCore>& c) { return c->active() && !c->parent(); });
  for (auto it = keep; it != mTweens.end(); ++it) {
    if (!(*it)->active()) dead.push_back(*it);
  }
  // Erased before the releases, since dropping captures can run destructors and the list should be
  // settled by then.
  mTweens.erase(keep, mTweens.end());
  // Dropping the callbacks breaks cycles of handles captured in a tween's own callbacks.
  for (auto& core : dead) core->Release();
}

void TweenManager::KillAll() {
  for (size_t i = 0; i < mTweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = mTweens[i];
    core->Kill(false);
  }
  Compact();
}

bool TweenManager::Matches(const TweenCore& core, const Object* target) {
  // A null target matches nothing, so it never selects the tweens without a target.
  if (!target || !core.hasTarget()) return false;
  if (core.targetKey() == target) return true;
  return dynamic_cast<const Node*>(target) && core.targetNodeKey() == target;
}

int TweenManager::Kill(const Object* target, bool complete) {
  int count = 0;
  for (size_t i = 0; i < mTweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = mTweens[i];
    if (!core->active() || core->parent() || !Matches(*core, target)) continue;
    if (complete) core->Complete();
    // Does nothing if a callback of Complete already killed the tween, so OnKill fires once; the
    // tween is counted either way.
    core->Kill(true);
    ++count;
  }
  Compact();
  return count;
}

int TweenManager::KillAllWithCallbacks(bool complete) {
  int count = 0;
  for (size_t i = 0; i < mTweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = mTweens[i];
    if (!core->active() || core->parent()) continue;
    if (complete) core->Complete();
    core->Kill(true);
    ++count;
  }
  Compact();
  return count;
}

int TweenManager::Complete(const Object* target) {
  int count = 0;
  for (size_t i = 0; i < mTweens.size(); ++i) {
    std::shared_ptr<TweenCore> core = mTweens[i];
    if (!core->active() || core->parent() || core->complete() || !Matches(*core, target)) continue;
    core->Complete();
    if (core->active() && core->complete() && core->autoKill) core->Kill(true);
    ++count;
  }
  Compact();
  return count;
}

bool TweenManager::IsTweening(const Object* target) const {
  for (auto& core : mTweens) {
    if (core->active() && !core->parent() && core->playing() && !core->complete() && Matches(*core, target)) return true;
  }
  return false;
}

int TweenManager::activeCount() const {
  int n = 0;
  for (auto& core : mTweens) {
    if (core->active() && !core->parent()) ++n;
  }
  return n;
}

}  // namespace eng
