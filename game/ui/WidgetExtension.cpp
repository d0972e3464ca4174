/*
 * Forwards to the widget if there is one and returns the argument either way, so null comes back
 * as null. The other SetText forms end in the std::string one, which checks the label.
 */
#include "game/ui/WidgetExtension.h"

#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"

namespace game {

eng::Sprite* WidgetExtension::SetSprite(eng::Sprite* sprite, const std::string& name) {
  if (sprite) sprite->SetSpriteName(name);
  return sprite;
}

eng::Sprite* WidgetExtension::ChangeSprite(eng::Sprite* sprite, const std::string& name) {
  if (!sprite) return sprite;
  sprite->SetSpriteName(name);
  // Comes after the name, because the size is taken from the sprite now shown.
  sprite->MakePixelPerfect();
  return sprite;
}

eng::Label* WidgetExtension::SetText(eng::Label* label, const std::string& value) {
  if (label) label->SetText(value);
  return label;
}

eng::Label* WidgetExtension::SetText(eng::Label* label, const char* value) {
  return SetText(label, std::string(value ? value : ""));
}

eng::Label* WidgetExtension::SetText(eng::Label* label, int value) { return SetText(label, std::to_string(value)); }

eng::Widget* WidgetExtension::SetColor(eng::Widget* widget, const eng::Color& color) {
  if (widget) widget->SetColor(color);
  return widget;
}

}  // namespace game
