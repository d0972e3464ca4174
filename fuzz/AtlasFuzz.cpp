// Reads arbitrary bytes as a sprite atlas description: a description is refused with
// a reason or gives sprites that lie inside the image, with texture coordinates in
// range, each found by its name and every alias found or refused.
#include <cstddef>
#include <cstdint>

#include "engine/core/JsonRead.h"
#include "engine/ui/UIAtlas.h"
#include "fuzz/HeadlessContent.h"

FUZZ_QUIET_INITIALIZER()

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  eng::Json doc;
  std::string error;
  if (!eng::ParseJson(fuzzing::Bytes(data, size), doc, error)) return 0;
  auto atlas = eng::UIAtlas::Parse(doc, "fuzz", error);
  if (!atlas) {
    fuzzing::Check(!error.empty());
    return 0;
  }
  for (const auto& [name, s] : atlas->sprites()) {
    fuzzing::Check(s.x >= 0 && s.y >= 0 && s.w > 0 && s.h > 0);
    fuzzing::Check(s.x + static_cast<long long>(s.w) <= atlas->width());
    fuzzing::Check(s.y + static_cast<long long>(s.h) <= atlas->height());
    fuzzing::Check(s.uvMin.x >= 0 && s.uvMax.x <= 1 && s.uvMin.y >= 0 && s.uvMax.y <= 1);
    fuzzing::Check(s.uvMin.x <= s.uvMax.x && s.uvMin.y <= s.uvMax.y);
    fuzzing::Check(atlas->FindSprite(name) != nullptr);
  }
  if (const eng::Json* aliases = eng::JsonMember(doc, "aliases")) {
    for (const auto& [alias, target] : aliases->items()) (void)atlas->FindSprite(alias);
  }
  return 0;
}
