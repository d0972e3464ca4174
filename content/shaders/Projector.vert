// The projector's view of the receiver, and whether the face turns towards it.
out vec4 vProj;
out float vFacing;
void main() {
  vec4 wp = uModel * vec4(aPosition, 1.0);
  vProj = uProjector * wp;
  vFacing = dot(normalize(uNormalMatrix * aNormal), -uProjectorDir);
  gl_Position = uViewProj * wp;
}
