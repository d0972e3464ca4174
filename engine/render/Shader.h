// GLSL ES 3.00 programs by name ("Standard", "Unlit/Color", ...): passes with their
// blend, depth and cull state, declared properties with defaults, a render queue,
// and the global shader properties. Programs are compiled once per context, on first
// use; a pass that fails to compile, or whose source file is missing, is logged and
// drawn with the magenta fallback.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/MathUtil.h"
#include "engine/render/PropertySheet.h"

namespace eng {

class Material;

class Texture;
struct ShaderProgram;

enum class BlendMode { Off, Alpha, Additive, Multiply, Premultiplied };
enum class CullMode { Back, Front, Off };
enum class ZTest { LEqual, Less, Always };

// Render queues: opaque geometry up to 2500 draws front to back, later queues back to front.
constexpr int RENDER_QUEUE_BACKGROUND = 1000;
constexpr int RENDER_QUEUE_GEOMETRY = 2000;
constexpr int RENDER_QUEUE_ALPHA_TEST = 2450;
constexpr int RENDER_QUEUE_TRANSPARENT = 3000;
constexpr int RENDER_QUEUE_OVERLAY = 4000;

struct ShaderPass {
  // Bodies only: the version line, precision, attributes and the engine's uniforms
  // (uModel, uViewProj, uLightDir, ...) are prepended.
  std::string vertex;
  std::string fragment;
  // Or the bodies as text resources, read when the pass is compiled: "shaders/Standard"
  // is shaders/Standard.vert as a vertex stage, shaders/Standard.frag as a fragment
  // stage. A named file takes the place of the body above.
  std::string vertexFile = {};
  std::string fragmentFile = {};
  // "#define" lines put before both bodies, to pick a variant of a shared file
  // ("UNTEXTURED", "BLUR_DIRECTION vec2(1.0, 0.0)").
  std::vector<std::string> defines = {};
  BlendMode blend = BlendMode::Off;
  bool zWrite = true;
  ZTest zTest = ZTest::LEqual;
  CullMode cull = CullMode::Back;
  bool polygonOffset = false;  // pulled towards the camera (decals, projections)
};

struct ShaderProperty {
  std::string name;
  PropertyType type = PropertyType::Float;
  Vec4 value{0};
  std::string texture = "white";  // default of a texture property
};

struct ShaderDesc {
  std::string name;
  int renderQueue = RENDER_QUEUE_GEOMETRY;
  std::vector<ShaderProperty> properties;
  std::vector<ShaderPass> passes;
  // A shader drawn in this one's place for materials without the texture
  // `untexturedWithout` (a "_MainTex" unless named otherwise): the same picture without
  // the texture fetch, which a software rasteriser pays for per pixel.
  std::string untextured = {};
  std::string untexturedWithout = "_MainTex";
};

class Shader {
 public:
  explicit Shader(ShaderDesc desc);
  ~Shader();
  Shader(const Shader&) = delete;
  Shader& operator=(const Shader&) = delete;

  // The shader of that name; null (and a warning, once per name) when there is none.
  static std::shared_ptr<Shader> Find(const std::string& name);
  // The visible default (flat magenta) used in place of missing or broken shaders.
  static std::shared_ptr<Shader> Error();
  // Adds or replaces a shader by its name.
  static void Register(ShaderDesc desc);
  static std::vector<std::string> Names();

  const std::string& name() const { return mDesc.name; }
  int renderQueue() const { return mDesc.renderQueue; }
  int passCount() const { return static_cast<int>(mDesc.passes.size()); }
  const ShaderPass& pass(int index) const { return mDesc.passes[index]; }
  const std::vector<ShaderProperty>& properties() const { return mDesc.properties; }
  const ShaderProperty* FindProperty(const std::string& name) const;
  // What to draw `material` with: the untextured variant when it has no "_MainTex".
  const Shader& For(const Material& material) const;
  // Compiles every pass when a context exists; true in headless runs.
  bool isSupported() const;

  // Global properties, read by every shader that declares a uniform of that name
  // when the drawing material does not set it.
  static void SetGlobalFloat(const std::string& name, float value);
  static void SetGlobalVector(const std::string& name, const Vec4& value);
  static void SetGlobalColor(const std::string& name, const Color& value);
  static void SetGlobalTexture(const std::string& name, std::shared_ptr<Texture> texture);
  static void SetGlobalMatrix(const std::string& name, const Mat4& value);
  static float GetGlobalFloat(const std::string& name);
  static Vec4 GetGlobalVector(const std::string& name);
  static Color GetGlobalColor(const std::string& name);
  static std::shared_ptr<Texture> GetGlobalTexture(const std::string& name);
  static Mat4 GetGlobalMatrix(const std::string& name);
  static const PropertySheet& globals();

  // Renderer internals: the pass's program for the current context; null when it
  // does not compile.
  ShaderProgram* Program(int pass) const;

 private:
  ShaderDesc mDesc;
  mutable std::shared_ptr<Shader> mUntextured;
  mutable std::vector<std::unique_ptr<ShaderProgram>> mPrograms;
  mutable unsigned mGeneration = 0;
};

}  // namespace eng
