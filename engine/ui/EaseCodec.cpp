/*
 * Reads an ease from its name or its index and writes it back by name.
 */
#include "engine/ui/EaseCodec.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace eng {

void Codec<Ease>::Read(const Json& j, Ease& v, ReadContext& ctx) {
  // Cast only when 0 <= i < EaseCurve::Count(); any other number leaves `v` alone and is reported
  // through `ctx`.
  int i = -1;
  if (j.is_string()) {
    if (!EaseCurve::Parse(j.get<std::string>(), v)) Log::Warning("Unknown ease name: " + j.get<std::string>());
  } else if (j.is_number_integer() && JsonToNumber(j, i) && i >= 0 && i < EaseCurve::Count()) {
    v = static_cast<Ease>(i);
  } else {
    ctx.Expected("an ease name or its number", j);
  }
}

void Codec<Ease>::Write(Json& j, const Ease& v, WriteContext&) { j = EaseCurve::Name(v); }

}  // namespace eng
