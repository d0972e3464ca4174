// The single-jump final's switch: activates its bounce props and tells the scene
// parts that change for it.
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace game {

// A scene part that changes for the single-jump final.
class IBTest {
 public:
  virtual ~IBTest() = default;
  virtual void ChangeForBTest() = 0;
};

class ForBTest : public BaseComponent {
  ENG_COMPONENT(ForBTest)
 public:
  eng::Ref<eng::Node> bounce;
  // Nodes carrying a component that implements IBTest.
  std::vector<eng::Ref<eng::Node>> changes;

  void Describe(eng::FieldVisitor& v) override;
  void ShowBounce();
};

// Turns its node to 90 degrees about the up axis.
class BTestRotate : public BaseComponent, public IBTest {
  ENG_COMPONENT(BTestRotate)
 public:
  void ChangeForBTest() override;
};

// Moves its node's body to (6.12, 1.48, -0.27).
class BTestTranslate : public BaseComponent, public IBTest {
  ENG_COMPONENT(BTestTranslate)
 public:
  void ChangeForBTest() override;
};

}  // namespace game
