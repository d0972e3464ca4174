// The engine's built-in shaders: lit "Standard", unlit colour and texture, UI, the
// landing ring, the sea, the shadow caster and projection, blur and copy, particles
// and the magenta fallback.
#pragma once
#include <vector>

#include "engine/render/Shader.h"

namespace eng {

class ShaderLibrary {
 public:
  static constexpr const char* ERROR_SHADER = "Hidden/Error";
  static constexpr const char* BLIT_COPY = "Hidden/BlitCopy";
  static std::vector<ShaderDesc> BuiltIns();
};

}  // namespace eng
