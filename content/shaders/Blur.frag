// Separable 9-tap Gaussian in 5 bilinear fetches along BLUR_DIRECTION (one pass
// across, one down).
in vec2 vUV;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _BlurSize;
void main() {
  vec2 d = BLUR_DIRECTION * _MainTex_TexelSize.xy * _BlurSize;
  vec4 c = texture(_MainTex, vUV) * 0.227027;
  c += (texture(_MainTex, vUV + d * 1.384615) + texture(_MainTex, vUV - d * 1.384615)) * 0.316216;
  c += (texture(_MainTex, vUV + d * 3.230769) + texture(_MainTex, vUV - d * 3.230769)) * 0.070270;
  fragColor = c;
}
