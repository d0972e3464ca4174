in vec2 vUV;
uniform sampler2D _MainTex;
void main() { fragColor = texture(_MainTex, vUV); }
