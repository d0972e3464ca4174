// The landing ring: the disc's edge lies half a diameter from the centre, with a band
// of "_Width" (a fraction of the radius) in "_Color" around a "_FillColor" inside.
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
