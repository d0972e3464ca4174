/*
 * Turns a clamped value into the look of the foreground widget. Start and SetValue both go through
 * Apply, but Start does not call onChange.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Sprite.h"

namespace eng {

ENG_REGISTER(ProgressBar)

void ProgressBar::Describe(FieldVisitor& v) {
  v.Field("foreground", foreground);
  v.Field("fullWidth", fullWidth);
  v.Field("value", mValue);
}

void ProgressBar::Start() {
  mValue = math::Clamp01(mValue);
  if (!foreground) Log::Warning("ProgressBar " + node()->path() + " has no foreground");
  Apply();
}

void ProgressBar::SetValue(float value) {
  // Clamped before the comparison, so 1.5 on a full bar counts as no change.
  value = math::Clamp01(value);
  if (value == mValue) return;
  mValue = value;
  Apply();
  onChange(mValue);
}

void ProgressBar::Apply() {
  Widget* fg = foreground.get();
  if (!fg) return;
  auto* sprite = dynamic_cast<Sprite*>(fg);
  if (sprite && sprite->type() == Sprite::Type::Filled) {
    sprite->SetFillAmount(mValue);
    return;
  }
  // Must be read before the first SetWidth: width 200 at value 0.25 becomes 50, and 0.5 must later
  // give 100, not 25.
  if (fullWidth <= 0) fullWidth = fg->width();
  fg->SetWidth(fullWidth * mValue);
}

}  // namespace eng
