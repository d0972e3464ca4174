// Base of nodes and components, and Ref<T>: a reference that reads as null once its
// object has been destroyed, so that no holder ever touches freed memory.
#pragma once
#include <memory>

namespace eng {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() : mLife(std::make_shared<LifeToken>()) {}
  virtual ~Object() { mLife->alive = false; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& life() const { return mLife; }
  // Destroy has been asked for (the object still exists until the end of the frame).
  bool destroyPending() const { return mDestroyPending; }

 protected:
  friend class Engine;
  std::shared_ptr<LifeToken> mLife;
  bool mDestroyPending = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* object = nullptr) {
    mPtr = object;
    if (object) {
      mLife = static_cast<const Object*>(object)->life();
    } else {
      mLife.reset();
    }
  }

  T* get() const {
    if (!mPtr) return nullptr;
    auto life = mLife.lock();
    return (life && life->alive) ? mPtr : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator!=(const Ref& o) const { return get() != o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator!=(const T* o) const { return get() != o; }

 private:
  T* mPtr = nullptr;
  std::weak_ptr<LifeToken> mLife;
};

}  // namespace eng
