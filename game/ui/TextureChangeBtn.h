// Swaps a widget's picture for another while pressed and back: `Press` shows
// `change`, `Revert` the picture it had when it started; both resize the widget to
// the picture. Works on a sprite (atlas names) or a texture widget (texture names).
#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "game/core/BaseComponent.h"

namespace eng {
class Sprite;
class UITexture;
}  // namespace eng

namespace game {

class TextureChangeBtn : public BaseComponent {
  ENG_COMPONENT(TextureChangeBtn)
 public:
  std::string change;

  void Describe(eng::FieldVisitor& v) override;
  void Start() override;
  bool OnMessage(const std::string& method, const std::string& argument) override;
  void Press();
  void Revert();

 private:
  void Show(const std::string& picture);

  eng::Ref<eng::Sprite> mSprite;
  eng::Ref<eng::UITexture> mTex;
  std::string mOrigin;
  bool mStarted = false;
};

}  // namespace game
