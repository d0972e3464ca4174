// Outside the projector's box, or on faces turned away, nothing changes; inside, the
// projected texture multiplies the colour already there, scaled by the fall-off along
// the projection's depth. NO_FALLOFF: for materials without a fall-off texture (the
// default white one scales by one).
in vec4 vProj;
in float vFacing;
uniform sampler2D _ShadowTex;
uniform sampler2D _FalloffTex;
void main() {
  vec3 p = vProj.xyz / vProj.w;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z < 0.0 || p.z > 1.0 || vFacing <= 0.0) discard;
#ifdef NO_FALLOFF
  fragColor = texture(_ShadowTex, p.xy);
#else
  vec4 s = texture(_ShadowTex, p.xy);
  float f = texture(_FalloffTex, vec2(p.z, 0.5)).a;
  fragColor = mix(vec4(1.0), s, f);
#endif
}
