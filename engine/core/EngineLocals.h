// State that belongs to one engine run rather than to the process: caches, registries
// of live objects, device state. Each kind is a plain class, made on first use and
// destroyed with its engine (latest made first), so two engines in one process share
// none of it and a test starts from nothing by making a new engine.
#pragma once
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

class Engine;

class EngineLocals {
 public:
  EngineLocals() = default;
  ~EngineLocals() { Clear(); }
  EngineLocals(const EngineLocals&) = delete;
  EngineLocals& operator=(const EngineLocals&) = delete;

  // The engine's T, made now if it has none yet (with the engine when T takes one).
  template <class T>
  T& Get(Engine& engine) {
    if (T* found = Find<T>()) return *found;
    T* made;
    if constexpr (std::is_constructible_v<T, Engine&>) {
      made = new T(engine);
    } else {
      (void)engine;
      made = new T();
    }
    mSlots.push_back({Key<T>(), made, [](void* p) { delete static_cast<T*>(p); }});
    return *made;
  }

  // The engine's T if one was made, else null.
  template <class T>
  T* Find() const {
    for (const Slot& s : mSlots) {
      if (s.key == Key<T>()) return static_cast<T*>(s.object);
    }
    return nullptr;
  }

  // Destroys every local, the latest made first. A destructor that reaches for a
  // local made before it still finds it; one that makes a new local has it destroyed
  // in turn.
  void Clear() {
    while (!mSlots.empty()) {
      Slot last = mSlots.back();
      mSlots.pop_back();
      last.destroy(last.object);
    }
  }

 private:
  // One address per type: the key of its slot.
  template <class T>
  struct KeyOf {
    static constexpr char tag = 0;
  };
  template <class T>
  static const void* Key() {
    return &KeyOf<std::remove_cv_t<T>>::tag;
  }

  struct Slot {
    const void* key;
    void* object;
    void (*destroy)(void*);
  };
  std::vector<Slot> mSlots;
};

}  // namespace eng
