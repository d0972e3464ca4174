// Unlit geometry, widgets and particles: the texture's tiling and offset, the
// vertex colour passed on.
uniform vec4 _MainTex_ST;
out vec2 vUV;
out vec4 vColor;
void main() {
  vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
  vColor = aColor;
  gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0));
}
