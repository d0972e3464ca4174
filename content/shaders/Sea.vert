// Three sine waves over the surface's UV space (times "_WaveScale"), each moving by
// its "_WaveSpeedN" in cycles a second; a negative speed runs the other way. The
// height moves the vertices, the slope gives the normal. The light, a fresnel sheen
// and the sun's glint are worked out per vertex (a software rasteriser pays per pixel
// for every varying and every operation), the texture per pixel (Sea.frag).
// UNTEXTURED: without a texture the whole colour is known per vertex (drawn with
// VertexShade.frag).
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
#ifdef UNTEXTURED
out vec4 vShade;
void main() {
  vec3 base, add;
  gl_Position = SeaVertex(base, add);
  vShade = vec4(base + add, _Color.a * _SceneColor.a);
}
#else
out vec3 vBase;
out vec3 vAdd;
out vec2 vUV;
void main() {
  gl_Position = SeaVertex(vBase, vAdd);
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw + vec2(_WaveSpeed1, _WaveSpeed2) * (0.1 * uTime.y);
}
#endif
