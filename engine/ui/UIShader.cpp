/*
 * Maps shader names to kinds, and a kind with its clip to a program name in ShaderLibrary's
 * tables. The enum values serve as row and column, so enums and tables must keep the same order.
 */
#include "engine/ui/UIShader.h"

#include <string_view>

#include "engine/render/ShaderLibrary.h"

namespace eng {

static_assert(std::string_view(UIShader::ADDITIVE) == ShaderLibrary::UI_PROGRAMS[1][0] &&
                  std::string_view(UIShader::LIGHT_ADD) == ShaderLibrary::UI_PROGRAMS[2][0],
              "the unclipped UI programs carry the names widgets use");

bool UIShader::Parse(const std::string& name, Kind& kind) {
  kind = Kind::Default;
  if (name.empty() || name == TRANSPARENT_COLORED) return true;
  if (name == ADDITIVE) {
    kind = Kind::Additive;
    return true;
  }
  if (name == LIGHT_ADD) {
    kind = Kind::LightAdd;
    return true;
  }
  return false;
}

const char* UIShader::ProgramName(Kind kind, Clip clip, bool opaque) {
  // Other opaque requests, such as one with a soft clip, fall through to the ordinary table.
  if (opaque && kind == Kind::Default && clip != Clip::Soft) return ShaderLibrary::UI_OPAQUE_PROGRAMS[static_cast<int>(clip)];
  return ShaderLibrary::UI_PROGRAMS[static_cast<int>(kind)][static_cast<int>(clip)];
}

}  // namespace eng
