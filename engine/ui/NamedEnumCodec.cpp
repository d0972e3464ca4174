/*
 * Converts between an enum's index and its name in JSON, with plain numbers accepted as well; bad
 * input is reported and leaves the index unchanged.
 */
#include "engine/ui/NamedEnumCodec.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

namespace eng {

void ReadNamedEnumIndex(const Json& j, long long& index, const char* const* names, size_t count, const char* what,
                        ReadContext& ctx) {
  if (j.is_number_integer()) {
    long long i = -1;
    // The range check keeps a number without a name out: with three names, 3 is refused.
    if (JsonToNumber(j, i) && i >= 0 && i < static_cast<long long>(count)) index = i;
    else ctx.Expected(std::string("a ") + what + " from 0 to " + std::to_string(count - 1), j);
    return;
  }
  if (!j.is_string()) {
    ctx.Expected(std::string("a ") + what + " name", j);
    return;
  }
  const std::string s = j.get<std::string>();
  for (size_t i = 0; i < count; ++i) {
    if (s == names[i]) {
      index = static_cast<long long>(i);
      return;
    }
  }
  Log::Warning(std::string("Unknown ") + what + ": " + s);
}

void WriteNamedEnumIndex(Json& j, size_t index, const char* const* names, size_t count) {
  // A value without a name is written as its number, so it is not lost from the output.
  j = index < count ? Json(names[index]) : Json(static_cast<long long>(index));
}

}  // namespace eng
