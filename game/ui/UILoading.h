// The loading overlay: a full-width picture with the "loading" line below it, over
// the whole screen, opened while a scene loads and left open until the scene changes.
#pragma once
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/ui/UIScreen.h"

namespace eng {
class Widget;
}

namespace game {

class UILoading : public UIScreen {
  ENG_COMPONENT(UILoading)
 public:
  eng::Ref<eng::Widget> tex;
  eng::Ref<eng::Node> loading;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;

  // Sizes the picture to the screen's width (0.4 of it high) and sets the label
  // between its lower edge and the screen's.
  static void Layout(eng::Widget* picture, eng::Node* label);
};

}  // namespace game
