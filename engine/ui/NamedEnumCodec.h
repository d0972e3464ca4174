// Reads and writes an enum field of a scene file by name ("Sliced") or by number;
// an unknown name keeps the default and logs a warning.
#pragma once
#include <cstddef>

#include "engine/core/Fields.h"

namespace eng {

// `index` is the enum's value, changed only when `j` names or numbers one of `names`.
void ReadNamedEnumIndex(const Json& j, long long& index, const char* const* names, size_t count, const char* what,
                        ReadContext& ctx);
void WriteNamedEnumIndex(Json& j, size_t index, const char* const* names, size_t count);

template <class E, size_t N>
void ReadNamedEnum(const Json& j, E& v, const char* const (&names)[N], const char* what, ReadContext& ctx) {
  long long i = static_cast<long long>(v);
  ReadNamedEnumIndex(j, i, names, N, what, ctx);
  v = static_cast<E>(i);
}

template <class E, size_t N>
void WriteNamedEnum(Json& j, const E& v, const char* const (&names)[N]) {
  WriteNamedEnumIndex(j, static_cast<size_t>(v), names, N);
}

}  // namespace eng

// Declares Codec<Type> over a names array that follows the enum's order.
#define ENG_NAMED_ENUM_CODEC(Type, namesArray, what)                                                 \
  template <>                                                                                        \
  struct Codec<Type> {                                                                               \
    static void Read(const Json& j, Type& v, ReadContext& ctx) { ReadNamedEnum(j, v, namesArray, what, ctx); } \
    static void Write(Json& j, const Type& v, WriteContext&) { WriteNamedEnum(j, v, namesArray); }    \
  };
