// Sends a named message to a target node when its widget is clicked, so that scene
// files can bind buttons to handlers ({"type": "ClickMessage", "target": "UI/Hud",
// "method": "Retry"}).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/UIEventHandler.h"

namespace eng {

class ClickMessage : public Component, public UIEventHandler {
  ENG_COMPONENT(ClickMessage)
 public:
  Ref<Node> target;
  std::string method;

  void Describe(FieldVisitor& v) override;
  void OnClick() override;
};

}  // namespace eng
