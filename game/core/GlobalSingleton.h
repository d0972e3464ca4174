// A component of which one instance exists for the whole run; its node survives
// scene loads. A later copy logs a warning and destroys its node. The instance is
// registered with the running engine; with no engine there is none.
#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/BaseComponent.h"
#include "game/core/CurrentLocal.h"

namespace game {

std::string DuplicateSingletonWarning(const std::string& typeName);

template <class T>
class GlobalSingleton : public BaseComponent {
 public:
  // The registered instance while its node exists; never creates one.
  static T* Instance() {
    const Slot* slot = FindCurrentLocal<Slot>();
    return slot ? slot->instance.get() : nullptr;
  }

  void Awake() override {
    BaseComponent::Awake();
    Slot* slot = CurrentLocal<Slot>();
    if (!slot) return;
    T* registered = slot->instance.get();
    if (!registered) {
      slot->instance.Reset(static_cast<T*>(this));
      eng::Node::DontDestroyOnLoad(mGO);
      InitOnAwake();
      return;
    }
    if (registered != this) {
      eng::Log::Warning(DuplicateSingletonWarning(TypeName()));
      eng::Node::Destroy(mGO);
    }
  }

  void OnApplicationQuit() override {
    if (Slot* slot = FindCurrentLocal<Slot>()) slot->instance.Reset();
  }

 protected:
  // Runs once, on the registered instance only.
  virtual void InitOnAwake() {}

 private:
  struct Slot {
    eng::Ref<T> instance;
  };
};

}  // namespace game
