/*
 * Fills the labels on each opening and, on Back, closes first and then runs the continuation.
 */
#include "game/ui/UIPlaceholder.h"

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "game/ui/TweenHelper.h"

namespace game {

ENG_REGISTER(UIPlaceholder)

void UIPlaceholder::Describe(eng::FieldVisitor& v) {
  v.Field("title", title);
  v.Field("titleLabel", titleLabel);
  v.Field("text", text);
  v.Field("panel", panel);
}

void UIPlaceholder::OnEnable() {
  if (eng::Label* l = titleLabel.get()) l->SetText(title);
  if (eng::Label* l = text.get()) l->SetText(NOT_YET);
  PopIn(panel.get());
}

void UIPlaceholder::Back() {
  Close();
  if (onBack) {
    auto next = std::move(onBack);
    // A moved-from std::function has an unspecified value, so it is emptied before next runs and
    // may set a new one.
    onBack = nullptr;
    next();
  }
}

}  // namespace game
