// Reads and writes an enum field of a scene file by name ("Sliced") or by number;
// an unknown name keeps the default and logs a warning.
#pragma once
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace eng {

template <class E, size_t N>
void ReadNamedEnum(const Json& j, E& v, const char* const (&names)[N], const char* what, ReadContext& ctx) {
  if (j.is_number_integer()) {
    long long i = -1;
    if (JsonToNumber(j, i) && i >= 0 && i < static_cast<long long>(N)) v = static_cast<E>(i);
    else ctx.Expected(std::string("a ") + what + " from 0 to " + std::to_string(N - 1), j);
    return;
  }
  if (!j.is_string()) {
    ctx.Expected(std::string("a ") + what + " name", j);
    return;
  }
  const std::string s = j.get<std::string>();
  for (size_t i = 0; i < N; ++i) {
    if (s == names[i]) {
      v = static_cast<E>(i);
      return;
    }
  }
  Log::Warning(std::string("Unknown ") + what + ": " + s);
}

template <class E, size_t N>
void WriteNamedEnum(Json& j, const E& v, const char* const (&names)[N]) {
  const size_t i = static_cast<size_t>(v);
  j = i < N ? Json(names[i]) : Json(static_cast<long long>(i));
}

}  // namespace eng

// Declares Codec<Type> over a names array that follows the enum's order.
#define ENG_NAMED_ENUM_CODEC(Type, namesArray, what)                                                 \
  template <>                                                                                        \
  struct Codec<Type> {                                                                               \
    static void Read(const Json& j, Type& v, ReadContext& ctx) { ReadNamedEnum(j, v, namesArray, what, ctx); } \
    static void Write(Json& j, const Type& v, WriteContext&) { WriteNamedEnum(j, v, namesArray); }    \
  };
