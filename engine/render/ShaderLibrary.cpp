#include "engine/render/ShaderLibrary.h"

#include <string>

namespace eng {
namespace {

// ---- shared stages ----------------------------------------------------------

const char* kUnlitVertex = R"(
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor;
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
)";

// Full-screen quads: positions are already in clip space.
const char* kBlitVertex = R"(
out vec2 vUV;
void main() {
  vUV = aUV;
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
)";

// ---- lit ----------------------------------------------------------------------

// Lit per vertex, so a frame costs little on phones and on software GL: half-Lambert
// blended with a soft two-tone band, plus a rim, so a stylised figure reads well from
// any side; "_SceneColor" tints everything a level wants tinted.
const char* kStandardLighting = R"(
uniform vec4 _RimColor;
uniform float _RimPower;
uniform float _Toon;
// The light reaching a world point with unit normal n, and the rim light added on top.
void StandardLight(vec3 wp, vec3 n, out vec3 light, out vec3 rim) {
  float ndl = dot(n, uLightDir);  // unit length already
  float soft = clamp(ndl * 0.5 + 0.5, 0.0, 1.0);
  soft *= soft;
  float band = smoothstep(-0.05, 0.12, ndl) * 0.75 + 0.25 * soft;
  float diffuse = mix(soft, band, _Toon);
  vec3 v = normalize(uCameraPos - wp);
  float r = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), _RimPower) * _RimColor.a;
  light = uAmbient.rgb + uLightColor.rgb * diffuse;
  rim = _RimColor.rgb * r * (0.4 + 0.6 * diffuse);
}
)";

const std::string kStandardVertex = std::string(kStandardLighting) + R"(
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
out vec3 vLight;
out vec3 vRim;
void main() {
  vec4 wp = uModel * vec4(aPosition, 1.0);
  StandardLight(wp.xyz, normalize(uNormalMatrix * aNormal), vLight, vRim);
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor;
  gl_Position = uViewProj * wp;
}
)";

const char* kStandardFragment = R"(
in vec2 vUV;
in vec4 vColor;
in vec3 vLight;
in vec3 vRim;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _SceneColor;
void main() {
  vec4 albedo = texture(_MainTex, vUV) * _Color * vColor;
  fragColor = vec4(albedo.rgb * vLight + vRim, albedo.a) * _SceneColor;
}
)";
// Without a texture the whole colour is known per vertex, so the pixels only
// interpolate it.
const std::string kStandardUntexturedVertex = std::string(kStandardLighting) + R"(
uniform vec4 _Color;
uniform vec4 _SceneColor;
out vec4 vShade;
void main() {
  vec4 wp = uModel * vec4(aPosition, 1.0);
  vec3 light, rim;
  StandardLight(wp.xyz, normalize(uNormalMatrix * aNormal), light, rim);
  vec4 albedo = _Color * aColor;
  vShade = vec4(albedo.rgb * light + rim, albedo.a) * _SceneColor;
  gl_Position = uViewProj * wp;
}
)";
// For variants whose vertex stage works out the whole colour: the pixels only
// interpolate it.
const char* kVertexShadeFragment = R"(
in vec4 vShade;
void main() { fragColor = vShade; }
)";

// ---- unlit ------------------------------------------------------------------------

const char* kColorFragment = R"(
uniform vec4 _Color;
void main() { fragColor = _Color; }
)";

const char* kTextureFragment = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() { fragColor = texture(_MainTex, vUV) * _Color; }
)";

const char* kErrorFragment = R"(
void main() { fragColor = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// ---- UI -------------------------------------------------------------------------------

// "_ClipRect" (xMin, yMin, xMax, yMax in world units) clips panels; an empty rect
// clips nothing.
const char* kUIVertex = R"(
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
out vec2 vWorldXY;
void main() {
  vec4 wp = uModel * vec4(aPosition, 1.0);
  vWorldXY = wp.xy;
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor;
  gl_Position = uViewProj * wp;
}
)";

// What the UI vertex stage hands on, and the properties every UI fragment stage reads.
const char* kUIFragmentInputs = R"(
in vec2 vUV;
in vec4 vColor;
in vec2 vWorldXY;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
)";

// Batches outside any clip: nothing to test per pixel, one varying less.
const char* kUIUnclippedInputs = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
)";

// A UI pixel's colour before blending: the texture times the widget's tint, or for
// light add, with grey 0.5 as the neutral tint.
const char* kUITint = R"(
vec4 UIColor() { return texture(_MainTex, vUV) * vColor * _Color; }
)";
const char* kUILightAddTint = R"(
vec4 UIColor() {
  vec4 t = texture(_MainTex, vUV);
  vec4 tint = vColor * _Color;
  return vec4(t.rgb * tint.rgb * 2.0, t.a * tint.a);
}
)";

const char* kUIUnclippedMain = R"(
void main() { fragColor = UIColor(); }
)";

const char* kUIClippedMain = R"(
void main() {
  if (_ClipRect.z > _ClipRect.x &&
      (vWorldXY.x < _ClipRect.x || vWorldXY.y < _ClipRect.y || vWorldXY.x > _ClipRect.z || vWorldXY.y > _ClipRect.w)) {
    discard;
  }
  fragColor = UIColor();
}
)";

// The last "_ClipSoftness" pixels inside the clip fade out.
const char* kUISoftClipMain = R"(
uniform vec4 _ClipSoftness;
void main() {
  vec2 edge = min(vWorldXY - _ClipRect.xy, _ClipRect.zw - vWorldXY);
  if (edge.x < 0.0 || edge.y < 0.0) discard;
  vec2 fade = vec2(_ClipSoftness.x > 0.0 ? clamp(edge.x / _ClipSoftness.x, 0.0, 1.0) : 1.0,
                   _ClipSoftness.y > 0.0 ? clamp(edge.y / _ClipSoftness.y, 0.0, 1.0) : 1.0);
  fragColor = UIColor();
  fragColor.a *= fade.x * fade.y;
}
)";

// ---- landing ring -------------------------------------------------------------------

// A unit quad or plane grows to "_Diameter": the disc's edge lies half a diameter
// from the centre, with a band of "_Width" (a fraction of the radius) in "_Color"
// around a "_FillColor" inside.
const char* kRingVertex = R"(
uniform float _Diameter;
out vec2 vUV;
void main() {
  vUV = aUV;
  gl_Position = uViewProj * (uModel * vec4(aPosition * _Diameter, 1.0));
}
)";

const char* kRingFragment = R"(
in vec2 vUV;
uniform vec4 _Color;
uniform vec4 _FillColor;
uniform float _Width;
void main() {
  float r = length(vUV - 0.5) * 2.0;
  float aa = max(fwidth(r), 1e-4);
  float outer = 1.0 - smoothstep(1.0 - aa, 1.0, r);
  float inner = smoothstep(1.0 - _Width - aa, 1.0 - _Width, r);
  vec4 c = mix(_FillColor, _Color, inner);
  c.a *= outer;
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

// ---- sea --------------------------------------------------------------------------------

// Three sine waves over the surface's UV space (times "_WaveScale"), each moving by
// its "_WaveSpeedN" in cycles a second; a negative speed runs the other way. The
// height moves the vertices, the slope gives the normal. The light, a fresnel sheen
// and the sun's glint are worked out per vertex (a software rasteriser pays per pixel
// for every varying and every operation), the texture per pixel.
// The surface's height, normal and light at a vertex; each variant hands on what its
// fragment stage reads.
const char* kSeaWaves = R"(
uniform float _WaveSpeed1;
uniform float _WaveSpeed2;
uniform float _WaveSpeed3;
uniform float _WaveHeight;
uniform float _WaveScale;
uniform vec4 _WaveLength;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _DeepColor;
uniform vec4 _SceneColor;
void Wave(vec2 dir, float len, float speed, float amp, vec2 p, inout float h, inout vec2 slope) {
  float k = 6.2831853 / max(len, 1e-3);
  float phase = k * dot(dir, p) + 6.2831853 * speed * uTime.y;
  h += amp * sin(phase);
  slope += amp * k * cos(phase) * dir;
}
// Moves the vertex with the waves; `base` is lit by the texture, `add` goes on top.
vec4 SeaVertex(out vec3 base, out vec3 add) {
  vec2 p = aUV * _WaveScale;
  float h = 0.0;
  vec2 slope = vec2(0.0);
  Wave(vec2(0.96, 0.28), _WaveLength.x, _WaveSpeed1, _WaveHeight, p, h, slope);
  Wave(vec2(-0.37, 0.93), _WaveLength.y, _WaveSpeed2, _WaveHeight * 0.6, p, h, slope);
  Wave(vec2(0.64, -0.77), _WaveLength.z, _WaveSpeed3, _WaveHeight * 0.35, p, h, slope);
  vec4 wp = uModel * vec4(aPosition + vec3(0.0, h, 0.0), 1.0);
  vec3 n = normalize(uNormalMatrix * vec3(-slope.x, 1.0, -slope.y));
  vec3 v = normalize(uCameraPos - wp.xyz);
  float f = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float g = clamp(dot(n, normalize(uLightDir + v)), 0.0, 1.0);
  g *= g; g *= g; g *= g; g *= g; g *= g; g *= g;
  vec3 deep = mix(_DeepColor.rgb, _Color.rgb, 0.5 + 0.5 * clamp(dot(n, uLightDir), 0.0, 1.0));
  base = deep * (uAmbient.rgb + uLightColor.rgb * 0.8) * _SceneColor.rgb;
  add = (vec3(f * f * f * 0.25) + (g * 0.6) * uLightColor.rgb) * _SceneColor.rgb;
  return uViewProj * wp;
}
)";
const std::string kSeaVertex = std::string(kSeaWaves) + R"(
out vec3 vBase;
out vec3 vAdd;
out vec2 vUV;
void main() {
  gl_Position = SeaVertex(vBase, vAdd);
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw + vec2(_WaveSpeed1, _WaveSpeed2) * (0.1 * uTime.y);
}
)";
// Without a texture the whole colour is known per vertex.
const std::string kSeaUntexturedVertex = std::string(kSeaWaves) + R"(
out vec4 vShade;
void main() {
  vec3 base, add;
  gl_Position = SeaVertex(base, add);
  vShade = vec4(base + add, _Color.a * _SceneColor.a);
}
)";
const char* kSeaFragment = R"(
in vec3 vBase;
in vec3 vAdd;
in vec2 vUV;
uniform vec4 _Color;
uniform vec4 _SceneColor;
uniform sampler2D _MainTex;
void main() { fragColor = vec4(vBase * texture(_MainTex, vUV).rgb + vAdd, _Color.a * _SceneColor.a); }
)";

// ---- shadow ----------------------------------------------------------------------------

const char* kPlainVertex = R"(
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
)";

// Casters drawn flat in the shadow's lightness onto a white target.
const char* kShadowCasterFragment = R"(
uniform vec4 _ShadowLightness;
void main() { fragColor = vec4(_ShadowLightness.rgb, 1.0); }
)";

// The projector's view of the receiver: outside its box, or on faces turned away,
// nothing changes; inside, the projected texture multiplies the colour already there,
// scaled by the fall-off along the projection's depth.
const char* kProjectorVertex = R"(
out vec4 vProj;
out float vFacing;
void main() {
  vec4 wp = uModel * vec4(aPosition, 1.0);
  vProj = uProjector * wp;
  vFacing = dot(normalize(uNormalMatrix * aNormal), -uProjectorDir);
  gl_Position = uViewProj * wp;
}
)";

const char* kProjectorFragment = R"(
in vec4 vProj;
in float vFacing;
uniform sampler2D _ShadowTex;
uniform sampler2D _FalloffTex;
void main() {
  vec3 p = vProj.xyz / vProj.w;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z < 0.0 || p.z > 1.0 || vFacing <= 0.0) discard;
  vec4 s = texture(_ShadowTex, p.xy);
  float f = texture(_FalloffTex, vec2(p.z, 0.5)).a;
  fragColor = mix(vec4(1.0), s, f);
}
)";

// ---- full-screen ---------------------------------------------------------------------

const char* kCopyFragment = R"(
in vec2 vUV;
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, vUV); }
)";

// Separable 9-tap Gaussian in 5 bilinear fetches; pass 0 blurs across, pass 1 down.
std::string BlurFragment(const char* direction) {
  return std::string(R"(
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;
void main() {
  vec2 d = )") + direction + R"( * _MainTex_TexelSize.xy * _BlurSize;
  vec4 c = texture(_MainTex, vUV) * 0.227027;
  c += (texture(_MainTex, vUV + d * 1.384615) + texture(_MainTex, vUV - d * 1.384615)) * 0.316216;
  c += (texture(_MainTex, vUV + d * 3.230769) + texture(_MainTex, vUV - d * 3.230769)) * 0.070270;
  fragColor = c;
}
)";
}

// ---- particles ------------------------------------------------------------------------

const char* kParticleFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
void main() { fragColor = texture(_MainTex, vUV) * vColor * _TintColor; }
)";

ShaderProperty Prop(const char* name, float v) { return {name, PropertyType::Float, Vec4(v, 0, 0, 0), ""}; }
ShaderProperty Prop(const char* name, const Vec4& v) { return {name, PropertyType::Vector, v, ""}; }
ShaderProperty Tex(const char* name, const char* fallback = "white") {
  return {name, PropertyType::Texture, Vec4(0), fallback};
}

ShaderPass Pass(std::string vs, std::string fs) {
  ShaderPass p;
  p.vertex = std::move(vs);
  p.fragment = std::move(fs);
  return p;
}

ShaderPass BlendedPass(std::string vs, std::string fs, BlendMode blend, CullMode cull = CullMode::Off) {
  ShaderPass p = Pass(std::move(vs), std::move(fs));
  p.blend = blend;
  p.zWrite = false;
  p.cull = cull;
  return p;
}

ShaderPass FullScreenPass(std::string fs) {
  ShaderPass p = Pass(kBlitVertex, std::move(fs));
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
    AddWithUntextured(out, {"Standard", RENDER_QUEUE_GEOMETRY, props, {Pass(kStandardVertex, kStandardFragment)}},
                      Pass(kStandardUntexturedVertex, kVertexShadeFragment));
  }
  out.push_back({"Unlit/Color", RENDER_QUEUE_GEOMETRY, {Prop("_Color", white)}, {Pass(kPlainVertex, kColorFragment)}});
  {
    // Sky and backdrops: drawn before all geometry, so they need neither test nor write
    // depth; everything drawn later covers them. Pixels that fill no depth cost a
    // software rasteriser far less, and a view the backdrop fills needs no colour clear.
    ShaderPass background = Pass(kPlainVertex, kColorFragment);
    background.zTest = ZTest::Always;
    background.zWrite = false;
    out.push_back({"Unlit/Background", RENDER_QUEUE_BACKGROUND, {Prop("_Color", white)}, {background}});
  }
  out.push_back({"Unlit/Texture", RENDER_QUEUE_GEOMETRY, {Tex("_MainTex"), Prop("_Color", white)},
                 {Pass(kUnlitVertex, kTextureFragment)}});
  out.push_back({"Unlit/Transparent", RENDER_QUEUE_TRANSPARENT, {Tex("_MainTex"), Prop("_Color", white)},
                 {BlendedPass(kUnlitVertex, kTextureFragment, BlendMode::Alpha, CullMode::Back)}});
  {
    // Per blend (default, additive, light add, and no blending for opaque areas) one
    // program per clip (none, hard, and but for opaque areas soft); the unclipped
    // ones carry the names scenes give widgets.
    const auto add = [&](const char* const* names, const char* tint, BlendMode blend, bool soft) {
      ShaderPass none = BlendedPass(kUnlitVertex, std::string(kUIUnclippedInputs) + tint + kUIUnclippedMain, blend);
      ShaderPass hard = BlendedPass(kUIVertex, std::string(kUIFragmentInputs) + tint + kUIClippedMain, blend);
      none.zTest = hard.zTest = ZTest::Always;
      out.push_back({names[0], RENDER_QUEUE_TRANSPARENT, {Tex("_MainTex"), Prop("_Color", white)}, {none}});
      out.push_back({names[1], RENDER_QUEUE_TRANSPARENT,
                     {Tex("_MainTex"), Prop("_Color", white), Prop("_ClipRect", Vec4(0))}, {hard}});
      if (!soft) return;
      ShaderPass faded = BlendedPass(kUIVertex, std::string(kUIFragmentInputs) + tint + kUISoftClipMain, blend);
      faded.zTest = ZTest::Always;
      out.push_back({names[2], RENDER_QUEUE_TRANSPARENT,
                     {Tex("_MainTex"), Prop("_Color", white), Prop("_ClipRect", Vec4(0)), Prop("_ClipSoftness", Vec4(0))},
                     {faded}});
    };
    add(UI_PROGRAMS[0], kUITint, BlendMode::Alpha, true);
    add(UI_PROGRAMS[1], kUITint, BlendMode::Additive, true);
    add(UI_PROGRAMS[2], kUILightAddTint, BlendMode::Alpha, true);
    add(UI_OPAQUE_PROGRAMS, kUITint, BlendMode::Off, false);
  }
  {
    ShaderPass ring = BlendedPass(kRingVertex, kRingFragment, BlendMode::Alpha);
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
    AddWithUntextured(out, {"Custom/Sea", RENDER_QUEUE_GEOMETRY, props, {Pass(kSeaVertex, kSeaFragment)}},
                      Pass(kSeaUntexturedVertex, kVertexShadeFragment));
  }
  {
    ShaderPass caster = Pass(kPlainVertex, kShadowCasterFragment);
    caster.cull = CullMode::Off;
    out.push_back({"MyShader/ShadowMat", RENDER_QUEUE_GEOMETRY, {Prop("_ShadowLightness", Vec4(0.5f, 0.5f, 0.5f, 1))},
                   {caster}});
  }
  {
    ShaderPass projection = BlendedPass(kProjectorVertex, kProjectorFragment, BlendMode::Multiply, CullMode::Back);
    projection.polygonOffset = true;
    out.push_back({"Projector/Multiply", RENDER_QUEUE_TRANSPARENT, {Tex("_ShadowTex"), Tex("_FalloffTex")}, {projection}});
  }
  out.push_back({"Custom/BlurEffect", RENDER_QUEUE_OVERLAY,
                 {Tex("_MainTex"), Prop("_BlurSize", 1.0f)},
                 {FullScreenPass(BlurFragment("vec2(1.0, 0.0)")), FullScreenPass(BlurFragment("vec2(0.0, 1.0)"))}});
  out.push_back({BLIT_COPY, RENDER_QUEUE_OVERLAY, {Tex("_MainTex")}, {FullScreenPass(kCopyFragment)}});
  out.push_back({"Particles/Alpha Blended", RENDER_QUEUE_TRANSPARENT,
                 {Tex("_MainTex", "particle"), Prop("_TintColor", white)},
                 {BlendedPass(kUnlitVertex, kParticleFragment, BlendMode::Alpha)}});
  out.push_back({"Particles/Additive", RENDER_QUEUE_TRANSPARENT,
                 {Tex("_MainTex", "particle"), Prop("_TintColor", white)},
                 {BlendedPass(kUnlitVertex, kParticleFragment, BlendMode::Additive)}});
  out.push_back({ERROR_SHADER, RENDER_QUEUE_GEOMETRY, {}, {Pass(kPlainVertex, kErrorFragment)}});
  return out;
}

}  // namespace eng
