/*
 * Turns enable changes into paired OnEnable and OnDisable calls, and hands timed calls to the
 * current engine's scheduler with the component as their owner. The timer methods need a live
 * engine, as they use it without a null check.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace eng {

Component::~Component() = default;

Transform* Component::transform() const { return mNode ? mNode->transform() : nullptr; }

bool Component::isActiveAndEnabled() const { return mEnabled && mNode && mNode->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (mEnabled == enabled) return;
  mEnabled = enabled;
  Engine* engine = Engine::Current();
  // The new flag is already stored, so when hooks cannot run yet, Engine::AwakeAndEnable reads it
  // later and calls OnEnable then.
  if (!mNode || !mNode->activeInHierarchy() || !mAwoken || engine->activationSuspended()) return;
  if (enabled) {
    if (!mEnableCalled) {
      // Set before the hook, so a component that disables itself inside OnEnable still gets its
      // OnDisable.
      mEnableCalled = true;
      OnEnable();
      if (!mStarted) engine->QueueStart(this);
    }
  } else if (mEnableCalled) {
    mEnableCalled = false;
    OnDisable();
  }
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  Engine* e = Engine::Current();
  e->scheduler().Add(this, name, Time::timeAsDouble() + delay, -1, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn) {
  Engine* e = Engine::Current();
  e->scheduler().Add(this, name, Time::timeAsDouble() + delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { Engine::Current()->scheduler().Cancel(this, name); }

void Component::CancelInvoke() { Engine::Current()->scheduler().CancelAll(this); }

bool Component::IsInvoking(const std::string& name) const { return Engine::Current()->scheduler().IsPending(this, name); }

bool Component::IsInvoking() const { return Engine::Current()->scheduler().IsPending(this); }

}  // namespace eng
