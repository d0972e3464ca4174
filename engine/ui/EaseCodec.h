// Ease fields in scene files, by name ("OutBack").
#pragma once
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"

namespace eng {

template <>
struct Codec<Ease> {
  static void Read(const Json& j, Ease& v, ReadContext& ctx);
  static void Write(Json& j, const Ease& v, WriteContext&);
};

}  // namespace eng
