#include "engine/render/ShaderLibrary.h"

#include <string>

namespace eng {
namespace {

// The fallback's own stages stay here, not in a file: it is what a missing or broken
// shader file is drawn with, so it must not need one.
constexpr const char* kErrorVertex = R"(
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";
constexpr const char* kErrorFragment = R"(
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

ShaderProperty Prop(const char* name, float v) { return {name, PropertyType::Float, Vec4(v, 0, 0, 0), ""}; }
ShaderProperty Prop(const char* name, const Vec4& v) { return {name, PropertyType::Vector, v, ""}; }
ShaderProperty Tex(const char* name, const char* fallback = "white") {
  return {name, PropertyType::Texture, Vec4(0), fallback};
}

// A pass from the stage files under content/shaders/ ("Unlit" is shaders/Unlit.vert
// or shaders/Unlit.frag) and the defines that pick their variant.
ShaderPass Pass(const std::string& vertex, const std::string& fragment, std::vector<std::string> defines = {}) {
  ShaderPass p;
  p.vertexFile = "shaders/" + vertex;
  p.fragmentFile = "shaders/" + fragment;
  p.defines = std::move(defines);
  return p;
}

ShaderPass BlendedPass(const std::string& vs, const std::string& fs, BlendMode blend, CullMode cull = CullMode::Off,
                       std::vector<std::string> defines = {}) {
  ShaderPass p = Pass(vs, fs, std::move(defines));
  p.blend = blend;
  p.zWrite = false;
  p.cull = cull;
  return p;
}

ShaderPass FullScreenPass(const std::string& fs, std::vector<std::string> defines = {}) {
  ShaderPass p = Pass("Blit", fs, std::move(defines));
  p.zWrite = false;
  p.zTest = ZTest::Always;
  p.cull = CullMode::Off;
  return p;
}

// A shader and its variant for materials without a texture ("<name> (untextured)").
void AddWithUntextured(std::vector<ShaderDesc>& out, ShaderDesc shader, ShaderPass untexturedPass) {
  ShaderDesc plain = shader;
  plain.name += " (untextured)";
  plain.passes = {std::move(untexturedPass)};
  shader.untextured = plain.name;
  out.push_back(std::move(shader));
  out.push_back(std::move(plain));
}

}  // namespace

std::vector<ShaderDesc> ShaderLibrary::BuiltIns() {
  const Vec4 white(1);
  std::vector<ShaderDesc> out;

  {
    const std::vector<ShaderProperty> props = {Prop("_Color", white), Tex("_MainTex"), Prop("_SceneColor", white),
                                               Prop("_RimColor", Vec4(1, 1, 1, 0.35f)), Prop("_RimPower", 3.0f),
                                               Prop("_Toon", 0.6f)};
    AddWithUntextured(out, {"Standard", RENDER_QUEUE_GEOMETRY, props, {Pass("Standard", "Standard")}},
                      Pass("Standard", "VertexShade", {"UNTEXTURED"}));
  }
  out.push_back({"Unlit/Color", RENDER_QUEUE_GEOMETRY, {Prop("_Color", white)}, {Pass("Plain", "Color")}});
  {
    // Sky and backdrops: drawn before all geometry, so they need neither test nor write
    // depth; everything drawn later covers them. Pixels that fill no depth cost a
    // software rasteriser far less, and a view the backdrop fills needs no colour clear.
    ShaderPass background = Pass("Plain", "Color");
    background.zTest = ZTest::Always;
    background.zWrite = false;
    out.push_back({"Unlit/Background", RENDER_QUEUE_BACKGROUND, {Prop("_Color", white)}, {background}});
  }
  out.push_back({"Unlit/Texture", RENDER_QUEUE_GEOMETRY, {Tex("_MainTex"), Prop("_Color", white)},
                 {Pass("Unlit", "Texture")}});
  out.push_back({"Unlit/Transparent", RENDER_QUEUE_TRANSPARENT, {Tex("_MainTex"), Prop("_Color", white)},
                 {BlendedPass("Unlit", "Texture", BlendMode::Alpha, CullMode::Back)}});
  {
    // Per blend (default, additive, light add, and no blending for opaque areas) one
    // program per clip (none, hard, and but for opaque areas soft); the unclipped
    // ones carry the names scenes give widgets.
    const auto add = [&](const char* const* names, bool lightAdd, BlendMode blend, bool soft) {
      const auto variant = [lightAdd](const char* clip) {
        std::vector<std::string> defines;
        if (clip) defines.push_back(clip);
        if (lightAdd) defines.push_back("LIGHT_ADD");
        return defines;
      };
      ShaderPass none = BlendedPass("Unlit", "UI", blend, CullMode::Off, variant(nullptr));
      ShaderPass hard = BlendedPass("UI", "UI", blend, CullMode::Off, variant("CLIP"));
      none.zTest = hard.zTest = ZTest::Always;
      out.push_back({names[0], RENDER_QUEUE_TRANSPARENT, {Tex("_MainTex"), Prop("_Color", white)}, {none}});
      out.push_back({names[1], RENDER_QUEUE_TRANSPARENT,
                     {Tex("_MainTex"), Prop("_Color", white), Prop("_ClipRect", Vec4(0))}, {hard}});
      if (!soft) return;
      ShaderPass faded = BlendedPass("UI", "UI", blend, CullMode::Off, variant("SOFT_CLIP"));
      faded.zTest = ZTest::Always;
      out.push_back({names[2], RENDER_QUEUE_TRANSPARENT,
                     {Tex("_MainTex"), Prop("_Color", white), Prop("_ClipRect", Vec4(0)), Prop("_ClipSoftness", Vec4(0))},
                     {faded}});
    };
    add(UI_PROGRAMS[0], false, BlendMode::Alpha, true);
    add(UI_PROGRAMS[1], false, BlendMode::Additive, true);
    add(UI_PROGRAMS[2], true, BlendMode::Alpha, true);
    add(UI_OPAQUE_PROGRAMS, false, BlendMode::Off, false);
  }
  {
    ShaderPass ring = BlendedPass("Ring", "Ring", BlendMode::Alpha);
    ring.polygonOffset = true;
    out.push_back({"Custom/Ring", RENDER_QUEUE_TRANSPARENT,
                   {Prop("_Diameter", 1.0f), Prop("_Color", Vec4(1, 1, 1, 0.9f)),
                    Prop("_FillColor", Vec4(1, 1, 1, 0.15f)), Prop("_Width", 0.12f)},
                   {ring}});
  }
  {
    const std::vector<ShaderProperty> props = {
        Prop("_Color", Vec4(0.2f, 0.55f, 0.75f, 1)), Prop("_DeepColor", Vec4(0.05f, 0.2f, 0.4f, 1)),
        Tex("_MainTex"), Prop("_SceneColor", white), Prop("_WaveSpeed1", 0.08f), Prop("_WaveSpeed2", 0.2f),
        Prop("_WaveSpeed3", 0.3f), Prop("_WaveHeight", 0.08f), Prop("_WaveScale", 10.0f),
        Prop("_WaveLength", Vec4(6, 3.5f, 2, 0))};
    AddWithUntextured(out, {"Custom/Sea", RENDER_QUEUE_GEOMETRY, props, {Pass("Sea", "Sea")}},
                      Pass("Sea", "VertexShade", {"UNTEXTURED"}));
  }
  {
    ShaderPass caster = Pass("Plain", "ShadowCaster");
    caster.cull = CullMode::Off;
    out.push_back({"MyShader/ShadowMat", RENDER_QUEUE_GEOMETRY, {Prop("_ShadowLightness", Vec4(0.5f, 0.5f, 0.5f, 1))},
                   {caster}});
  }
  {
    // Without a fall-off texture the default white one would scale by exactly one:
    // the variant leaves out its fetch for every projected pixel.
    ShaderPass projection = BlendedPass("Projector", "Projector", BlendMode::Multiply, CullMode::Back);
    projection.polygonOffset = true;
    ShaderPass unscaled = projection;
    unscaled.defines = {"NO_FALLOFF"};
    ShaderDesc shader{"Projector/Multiply", RENDER_QUEUE_TRANSPARENT, {Tex("_ShadowTex"), Tex("_FalloffTex")}, {projection}};
    shader.untexturedWithout = "_FalloffTex";
    AddWithUntextured(out, shader, unscaled);
  }
  out.push_back({"Custom/BlurEffect", RENDER_QUEUE_OVERLAY,
                 {Tex("_MainTex"), Prop("_BlurSize", 1.0f)},
                 {FullScreenPass("Blur", {"BLUR_DIRECTION vec2(1.0, 0.0)"}), FullScreenPass("Blur", {"BLUR_DIRECTION vec2(0.0, 1.0)"})}});
  out.push_back({BLIT_COPY, RENDER_QUEUE_OVERLAY, {Tex("_MainTex")}, {FullScreenPass("Copy")}});
  out.push_back({"Particles/Alpha Blended", RENDER_QUEUE_TRANSPARENT,
                 {Tex("_MainTex", "particle"), Prop("_TintColor", white)},
                 {BlendedPass("Unlit", "Particle", BlendMode::Alpha)}});
  out.push_back({"Particles/Additive", RENDER_QUEUE_TRANSPARENT,
                 {Tex("_MainTex", "particle"), Prop("_TintColor", white)},
                 {BlendedPass("Unlit", "Particle", BlendMode::Additive)}});
  ShaderPass error;
  error.vertex = kErrorVertex;
  error.fragment = kErrorFragment;
  out.push_back({ERROR_SHADER, RENDER_QUEUE_GEOMETRY, {}, {error}});
  return out;
}

}  // namespace eng
