uniform vec4 _Color;
void main() { fragColor = _Color; }
