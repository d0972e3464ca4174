// Full-screen quads: positions are already in clip space.
out vec2 vUV;
void main() {
  vUV = aUV;
  gl_Position = vec4(aPosition.xy, 0.0, 1.0);
}
