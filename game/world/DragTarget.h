// Relays the widget events reaching its node to another widget's listener, with this
// node as the sender.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/UIEventHandler.h"
#include "game/core/BaseComponent.h"

namespace eng {
class EventListener;
}

namespace game {

class DragTarget : public BaseComponent, public eng::UIEventHandler {
  ENG_COMPONENT(DragTarget)
 public:
  eng::Ref<eng::EventListener> target;

  void Describe(eng::FieldVisitor& v) override;
  void OnClick() override;
  void OnPress(bool pressed) override;
  void OnDragStart() override;
  void OnDrag(const eng::Vec2& delta) override;
  void OnDragEnd() override;
};

}  // namespace game
