// For variants whose vertex stage works out the whole colour: the pixels only
// interpolate it.
in vec4 vShade;
void main() { fragColor = vShade; }
