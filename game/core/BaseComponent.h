// Common base of the game's scene components: caches the component's node and
// transform when the component is created.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace game {

class BaseComponent : public eng::Component {
 public:
  void Awake() override {
    mGO = node();
    mTrans = transform();
  }

 protected:
  eng::Node* mGO = nullptr;
  eng::Transform* mTrans = nullptr;
};

}  // namespace game
