/*
 * Sizes the picture and places the label once, in Start, from the scaled screen size.
 */
#include "game/ui/UILoading.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Node.h"
#include "engine/ui/Widget.h"
#include "game/data/DataExtension.h"
#include "game/services/Phone.h"

namespace game {

ENG_REGISTER(UILoading)

void UILoading::Describe(eng::FieldVisitor& v) {
  v.Field("tex", tex);
  v.Field("loading", loading);
}

void UILoading::Start() { Layout(tex.get(), loading.get()); }

void UILoading::Layout(eng::Widget* picture, eng::Node* label) {
  Phone::Init();
  const float w = Phone::ScaledWidth();
  const float screenH = Phone::ScaledHeight();
  const float h = static_cast<float>(DataExtension::ToEven(0.4f * w));
  if (picture) picture->SetSize(static_cast<float>(DataExtension::CeilToEven(w)), h);
  if (label) {
    eng::Vec3 p = label->transform()->localPosition();
    // The last terms put the label 10 above the middle of the strip under the picture: with
    // screenH = 720 and h = 512 that is -256 - 52 + 10 = -298.
    p.y = -h * 0.5f - 0.25f * (screenH - h) + 10;
    label->transform()->SetLocalPosition(p);
  }
}

}  // namespace game
