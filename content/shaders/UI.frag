// A widget's pixels. CLIP: "_ClipRect" (xMin, yMin, xMax, yMax in world units) clips
// panels, an empty rect clips nothing; SOFT_CLIP: the last "_ClipSoftness" pixels
// inside the clip fade out; neither: batches outside any clip, with nothing to test
// per pixel and one varying less (drawn after Unlit.vert). LIGHT_ADD: grey 0.5 is
// the neutral tint.
#if defined(CLIP) || defined(SOFT_CLIP)
in vec2 vUV;
in vec4 vColor;
in vec2 vWorldXY;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec4 _ClipRect;
#else
in vec2 vUV;
in vec4 vColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
#endif

// A UI pixel's colour before blending: the texture times the widget's tint.
#ifdef LIGHT_ADD
vec4 UIColor() {
  vec4 t = texture(_MainTex, vUV);
  vec4 tint = vColor * _Color;
  return vec4(t.rgb * tint.rgb * 2.0, t.a * tint.a);
}
#else
vec4 UIColor() { return texture(_MainTex, vUV) * vColor * _Color; }
#endif

#if defined(SOFT_CLIP)
uniform vec4 _ClipSoftness;
void main() {
  vec2 edge = min(vWorldXY - _ClipRect.xy, _ClipRect.zw - vWorldXY);
  if (edge.x < 0.0 || edge.y < 0.0) discard;
  vec2 fade = vec2(_ClipSoftness.x > 0.0 ? clamp(edge.x / _ClipSoftness.x, 0.0, 1.0) : 1.0,
                   _ClipSoftness.y > 0.0 ? clamp(edge.y / _ClipSoftness.y, 0.0, 1.0) : 1.0);
  fragColor = UIColor();
  fragColor.a *= fade.x * fade.y;
}
#elif defined(CLIP)
void main() {
  if (_ClipRect.z > _ClipRect.x &&
      (vWorldXY.x < _ClipRect.x || vWorldXY.y < _ClipRect.y || vWorldXY.x > _ClipRect.z || vWorldXY.y > _ClipRect.w)) {
    discard;
  }
  fragColor = UIColor();
}
#else
void main() { fragColor = UIColor(); }
#endif
