// Position only: flat colours, backdrops, shadow casters.
void main() { gl_Position = uViewProj * (uModel * vec4(aPosition, 1.0)); }
