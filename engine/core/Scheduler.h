// Timed calls by name per component (Invoke, InvokeRepeating), run in scaled time
// once per frame after Update.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class Component;

class Scheduler {
 public:
  void Add(Component* owner, const std::string& name, double due, double interval,
           std::function<void()> fn);
  void Cancel(const Component* owner, const std::string& name);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, const std::string& name) const;
  bool IsPending(const Component* owner) const;
  // Runs every call due at `now`, in order of due time, then of scheduling.
  void Run(double now);
  void Clear() { mCalls.clear(); }
  size_t size() const { return mCalls.size(); }

 private:
  struct Call {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string name;
    double due;
    double interval;  // < 0: once
    uint64_t seq;
    std::function<void()> fn;
    bool cancelled = false;
  };
  std::vector<Call> mCalls;
  uint64_t mNextSeq = 1;
};

}  // namespace eng
