// A bar whose value (0..1) drives its foreground widget: the fill amount of a
// filled sprite, otherwise the widget's width (a share of its full width).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Registry.h"
#include "engine/ui/CallbackList.h"

namespace eng {

class Widget;

class ProgressBar : public Component {
  ENG_COMPONENT(ProgressBar)

 public:
  Ref<Widget> foreground;
  // The foreground's width at value 1; 0 takes its width when first needed.
  float fullWidth = 0;
  // Called with the new value whenever it changes.
  CallbackList<float> onChange;

  void Describe(FieldVisitor& v) override;
  void Start() override;

  float value() const { return mValue; }
  // Clamped to 0..1.
  void SetValue(float value);

 private:
  void Apply();

  float mValue = 1;
};

}  // namespace eng
