// A linked GL program of one shader pass and its uniform table: each active uniform
// is either one the engine fills per frame or per draw, or a property looked up by
// name (material, then globals, then the shader's default).
#pragma once
#include <string>
#include <vector>

namespace eng {

enum class BuiltinUniform {
  None,
  Model,
  NormalMatrix,
  View,
  Projection,
  ViewProjection,
  CameraPosition,
  LightDirection,
  LightColor,
  Ambient,
  Time,
  Screen,
  Projector,
  ProjectorDirection,
};

struct UniformSlot {
  int location = -1;
  unsigned glType = 0;
  std::string name;      // the property name ("_Color")
  BuiltinUniform builtin = BuiltinUniform::None;
  int textureUnit = -1;  // samplers
  // "_MainTex_ST" (tiling, offset) and "_MainTex_TexelSize" (1/w, 1/h, w, h) come
  // from the texture property named in `base`.
  enum class Derived { None, TilingOffset, TexelSize } derived = Derived::None;
  std::string base;
};

struct ShaderProgram {
  unsigned program = 0;
  std::vector<UniformSlot> uniforms;
  int modelLocation = -1;
  int normalMatrixLocation = -1;
  unsigned frameStamp = 0;  // the frame values last uploaded
};

}  // namespace eng
