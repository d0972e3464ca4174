// Casters drawn flat in the shadow's lightness onto a white target.
uniform vec4 _ShadowLightness;
void main() { fragColor = vec4(_ShadowLightness.rgb, 1.0); }
