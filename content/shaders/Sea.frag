in vec3 vBase;
in vec3 vAdd;
in vec2 vUV;
uniform vec4 _Color;
uniform vec4 _SceneColor;
uniform sampler2D _MainTex;
void main() { fragColor = vec4(vBase * texture(_MainTex, vUV).rgb + vAdd, _Color.a * _SceneColor.a); }
