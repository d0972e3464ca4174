// A unit quad or plane grows to "_Diameter".
uniform float _Diameter;
out vec2 vUV;
void main() {
  vUV = aUV;
  gl_Position = uViewProj * (uModel * vec4(aPosition * _Diameter, 1.0));
}
