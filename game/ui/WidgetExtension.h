// Null-safe setters for sprites, labels and widget colours that return the widget
// they were given, so screens can set and chain without checking every reference.
#pragma once
#include <string>

#include "engine/core/Color.h"

namespace eng {
class Sprite;
class Label;
class Widget;
}  // namespace eng

namespace game {

class WidgetExtension {
 public:
  // Shows the atlas sprite of that name; the widget keeps its size.
  static eng::Sprite* SetSprite(eng::Sprite* sprite, const std::string& name);
  // Shows the sprite and resizes the widget to the sprite's own pixel size.
  static eng::Sprite* ChangeSprite(eng::Sprite* sprite, const std::string& name);
  // The label shows the value's text; a null text shows "".
  static eng::Label* SetText(eng::Label* label, const std::string& value);
  static eng::Label* SetText(eng::Label* label, const char* value);
  static eng::Label* SetText(eng::Label* label, int value);
  static eng::Widget* SetColor(eng::Widget* widget, const eng::Color& color);
};

}  // namespace game
