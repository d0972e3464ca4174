// Lit per vertex, so a frame costs little on phones and on software GL: half-Lambert
// blended with a soft two-tone band, plus a rim, so a stylised figure reads well from
// any side; "_SceneColor" tints everything a level wants tinted.
// UNTEXTURED: without a texture the whole colour is known per vertex, so the pixels
// only interpolate it (drawn with VertexShade.frag).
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
#ifdef UNTEXTURED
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
#else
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
#endif
