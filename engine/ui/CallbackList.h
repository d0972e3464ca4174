// A list of subscribers to one UI event. `+=` adds a subscriber (Add returns a
// handle for Remove), `=` replaces them all. Subscribers added or removed while the
// list is being called take effect from the next call (a removed one is skipped).
#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace eng {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  int Add(Fn fn) {
    if (!fn) return 0;
    auto e = std::make_shared<Entry>();
    e->handle = mNext++;
    e->fn = std::move(fn);
    mEntries.push_back(std::move(e));
    return mEntries.back()->handle;
  }
  void Remove(int handle) {
    for (size_t i = 0; i < mEntries.size(); ++i) {
      if (mEntries[i]->handle == handle) {
        mEntries[i]->removed = true;
        mEntries.erase(mEntries.begin() + static_cast<long>(i));
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : mEntries) e->removed = true;
    mEntries.clear();
  }
  bool empty() const { return mEntries.empty(); }
  int size() const { return static_cast<int>(mEntries.size()); }

  CallbackList& operator+=(Fn fn) {
    Add(std::move(fn));
    return *this;
  }
  CallbackList& operator=(Fn fn) {
    Clear();
    Add(std::move(fn));
    return *this;
  }

  void Invoke(Args... args) const {
    const std::vector<std::shared_ptr<Entry>> snapshot = mEntries;
    for (auto& e : snapshot) {
      if (!e->removed) e->fn(args...);
    }
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  struct Entry {
    int handle = 0;
    bool removed = false;
    Fn fn;
  };
  std::vector<std::shared_ptr<Entry>> mEntries;
  int mNext = 1;
};

}  // namespace eng
