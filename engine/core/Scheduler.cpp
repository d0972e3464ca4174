/*
 * Keeps timed calls in one vector and runs those that are due at the time given to Run. Cancelling
 * only flags an entry, and Run erases flagged entries before it picks any, so a callback may add
 * or cancel calls while the loop is under way.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace eng {

void Scheduler::Add(Component* owner, const std::string& name, double due, double interval,
                    std::function<void()> fn) {
  mCalls.push_back(Call{Ref<Component>(owner), owner, name, due, interval, mNextSeq++, std::move(fn)});
}

void Scheduler::Cancel(const Component* owner, const std::string& name) {
  for (auto& c : mCalls) {
    if (c.ownerKey == owner && c.name == name) c.cancelled = true;
  }
}

void Scheduler::CancelAll(const Component* owner) {
  for (auto& c : mCalls) {
    if (c.ownerKey == owner) c.cancelled = true;
  }
}

bool Scheduler::IsPending(const Component* owner, const std::string& name) const {
  for (auto& c : mCalls) {
    if (!c.cancelled && c.ownerKey == owner && c.name == name && c.owner) return true;
  }
  return false;
}

bool Scheduler::IsPending(const Component* owner) const {
  for (auto& c : mCalls) {
    if (!c.cancelled && c.ownerKey == owner && c.owner) return true;
  }
  return false;
}

void Scheduler::Run(double now) {
  // Drop cancelled calls and calls whose owner is gone.
  mCalls.erase(std::remove_if(mCalls.begin(), mCalls.end(),
                              [](const Call& c) { return c.cancelled || !c.owner; }),
               mCalls.end());
  // Pick the due calls that exist now; calls scheduled while running wait for the next frame.
  std::vector<std::pair<double, uint64_t>> due;
  for (auto& c : mCalls) {
    if (c.due <= now + 1e-9) due.emplace_back(c.due, c.seq);
  }
  std::sort(due.begin(), due.end());
  for (auto& [when, seq] : due) {
    // Looked up again by seq for each call, because an earlier callback may have reallocated the
    // vector by adding calls, or cancelled this one.
    auto it = std::find_if(mCalls.begin(), mCalls.end(), [s = seq](const Call& c) { return c.seq == s; });
    if (it == mCalls.end() || it->cancelled) continue;
    Component* owner = it->owner.get();
    if (!owner) {
      it->cancelled = true;
      continue;
    }
    // Copied out because fn may grow mCalls and leave `it` dangling; `it` must not be used after
    // the call.
    std::function<void()> fn = it->fn;
    if (it->interval >= 0) {
      // Steps from the old due time so lateness does not add up: due 1.0 with interval 0.5, run at
      // 1.2, is next due at 1.5.
      it->due += std::max(it->interval, 1e-6);
    } else {
      // Flagged before fn runs, so IsPending no longer counts this call inside its own callback.
      it->cancelled = true;
    }
    // A disabled component's calls still run, as timed calls do.
    fn();
  }
}

}  // namespace eng
