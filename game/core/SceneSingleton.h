// A component of which one instance exists per loaded scene; it goes with its scene.
// A second copy in the same scene logs a warning and destroys its node. The instance
// is registered with the running engine; with no engine there is none.
#pragma once
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/core/BaseComponent.h"
#include "game/core/CurrentLocal.h"
#include "game/core/GlobalSingleton.h"

namespace game {

template <class T>
class SceneSingleton : public BaseComponent {
 public:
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
    Slot* slot = FindCurrentLocal<Slot>();
    if (slot && slot->instance.get() == this) slot->instance.Reset();
  }

 protected:
  virtual void InitOnAwake() {}

 private:
  struct Slot {
    eng::Ref<T> instance;
  };
};

}  // namespace game
