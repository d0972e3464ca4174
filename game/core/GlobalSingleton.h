// A component of which one instance exists for the whole run; its node survives
// scene loads. A later copy logs a warning and destroys its node.
#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/BaseComponent.h"

namespace game {

std::string DuplicateSingletonWarning(const std::string& typeName);

template <class T>
class GlobalSingleton : public BaseComponent {
 public:
  // The registered instance while its node exists; never creates one.
  static T* Instance() { return sInstance.get(); }

  void Awake() override {
    BaseComponent::Awake();
    T* registered = sInstance.get();
    if (!registered) {
      sInstance.Reset(static_cast<T*>(this));
      eng::Node::DontDestroyOnLoad(mGO);
      InitOnAwake();
      return;
    }
    if (registered != this) {
      eng::Log::Warning(DuplicateSingletonWarning(TypeName()));
      eng::Node::Destroy(mGO);
    }
  }

  void OnApplicationQuit() override { sInstance.Reset(); }

 protected:
  // Runs once, on the registered instance only.
  virtual void InitOnAwake() {}

 private:
  static inline eng::Ref<T> sInstance;
};

}  // namespace game
