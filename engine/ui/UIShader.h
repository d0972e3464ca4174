// The shaders a widget may be drawn with, by the names scenes give them: the default
// (normal alpha blending), additive (glows and sparkles: rgb times alpha added onto
// what lies behind) and light add (grey 0.5 is the neutral tint: texture rgb x 2 x
// tint rgb, alpha texture x tint alpha, blended normally; a lighter tint brightens).
#pragma once
#include <string>

namespace eng {

class UIShader {
 public:
  static constexpr const char* DEFAULT = "";
  // The default's own name, also accepted.
  static constexpr const char* TRANSPARENT_COLORED = "Unlit/Transparent Colored";
  static constexpr const char* ADDITIVE = "Unlit/Transparent Colored Additive";
  static constexpr const char* LIGHT_ADD = "Unlit/Transparent Colored Light Add";

  enum class Kind { Default, Additive, LightAdd };
  // How a batch is clipped, which picks the program variant.
  enum class Clip { None, Hard, Soft };

  // The kind a name stands for; false (and Default) for a name that is none of them.
  static bool Parse(const std::string& name, Kind& kind);
  // The registered GL shader that draws `kind` with `clip`; `opaque` (the default
  // kind without a soft clip only): the variant that does not blend.
  static const char* ProgramName(Kind kind, Clip clip, bool opaque = false);
};

}  // namespace eng
