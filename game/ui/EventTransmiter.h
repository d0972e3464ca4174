// Passes every input event its widget receives on to another widget's listener, with
// this widget's node as the sender: a level tile forwards its drags to the menu's
// swipe area, so a swipe that starts on a tile still moves the carousel.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/EventListener.h"
#include "engine/ui/UIEventHandler.h"
#include "game/core/BaseComponent.h"

namespace game {

class EventTransmiter : public BaseComponent, public eng::UIEventHandler {
  ENG_COMPONENT(EventTransmiter)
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
