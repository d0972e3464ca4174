// The texture and tint under the light the vertex stage worked out.
in vec2 vUV;
in vec4 vColor;
in vec3 vLight;
in vec3 vRim;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _SceneColor;
void main() {
  vec4 albedo = texture(_MainTex, vUV) * _Color * vColor;
  fragColor = vec4(albedo.rgb * vLight + vRim, albedo.a) * _SceneColor;
}
