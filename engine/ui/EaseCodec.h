// Ease fields in scene files, by name ("OutBack").
#pragma once
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace eng {

template <>
struct Codec<Ease> {
  static void Read(const Json& j, Ease& v, ReadContext& ctx) {
    int i = -1;
    if (j.is_string()) {
      if (!EaseCurve::Parse(j.get<std::string>(), v)) Log::Warning("Unknown ease name: " + j.get<std::string>());
    } else if (j.is_number_integer() && JsonToNumber(j, i) && i >= 0 && i < EaseCurve::Count()) {
      v = static_cast<Ease>(i);
    } else {
      ctx.Expected("an ease name or its number", j);
    }
  }
  static void Write(Json& j, const Ease& v, WriteContext&) { j = EaseCurve::Name(v); }
};

}  // namespace eng
