// Widgets that a panel clips: the world position goes on to the fragment stage.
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
