in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _TintColor;
void main() { fragColor = texture(_MainTex, vUV) * vColor * _TintColor; }
