// A component of which one instance exists per loaded scene; it goes with its scene.
// A second copy in the same scene logs a warning and destroys its node.
#pragma once
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/BaseComponent.h"
#include "game/core/GlobalSingleton.h"

namespace game {

template <class T>
class SceneSingleton : public BaseComponent {
 public:
  static T* Instance() { return sInstance.get(); }

  void Awake() override {
    BaseComponent::Awake();
    T* registered = sInstance.get();
    if (!registered) {
      sInstance.Reset(static_cast<T*>(this));
      InitOnAwake();
      return;
    }
    if (registered != this) {
      eng::Log::Warning(DuplicateSingletonWarning(TypeName()));
      eng::Node::Destroy(mGO);
    }
  }

  // Subclasses that override this call it last.
  void OnDestroy() override {
    if (sInstance.get() == this) sInstance.Reset();
  }

 protected:
  virtual void InitOnAwake() {}

 private:
  static inline eng::Ref<T> sInstance;
};

}  // namespace game
