// The engine's built-in shaders: lit "Standard", unlit colour and texture, UI, the
// landing ring, the sea, the shadow caster and projection, blur and copy, particles
// and the magenta fallback. Their stages are text resources (content/shaders/*.vert,
// *.frag); only the fallback's are compiled in.
#pragma once
#include <vector>

#include "engine/render/Shader.h"

namespace eng {

class ShaderLibrary {
 public:
  static constexpr const char* ERROR_SHADER = "Hidden/Error";
  static constexpr const char* BLIT_COPY = "Hidden/BlitCopy";
  // The UI's programs, by blend (normal, additive, light add: grey is the neutral
  // tint) and clip (none, a hard clip rectangle, a soft one). The unclipped ones
  // carry the names scenes give widgets.
  static constexpr const char* UI_PROGRAMS[3][3] = {
      {"UI/Unclipped", "UI/Default", "UI/SoftClip"},
      {"Unlit/Transparent Colored Additive", "UI/Additive", "UI/Additive SoftClip"},
      {"Unlit/Transparent Colored Light Add", "UI/Light Add", "UI/Light Add SoftClip"},
  };
  // The normal UI programs without blending, unclipped and hard-clipped, for areas
  // whose every pixel is opaque: a software rasteriser fills those several times faster.
  static constexpr const char* UI_OPAQUE_PROGRAMS[2] = {"UI/Opaque Unclipped", "UI/Opaque"};
  static std::vector<ShaderDesc> BuiltIns();
};

}  // namespace eng
