// Horizontal streaks blowing in from the left: every thin row has its own lead, up to _Size of the screen,
// so the next picture arrives as ragged bands.
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
uniform float _Size;

float rowNoise(float row) {
    return fract(sin(row * 91.3458 + 17.17) * 47453.5453);
}

void main() {
    float row = floor(v_uv.y * 80.0);
    float lag = rowNoise(row);
    float edge = 0.02;
    float front = _Progress * (1.0 + _Size + edge) - _Size * lag;
    float next = 1.0 - smoothstep(front - edge, front, v_uv.x);
    vec4 oldPic = texture(_MainTex, v_uv);
    vec4 newPic = texture(_NextTex, v_uv);
    fragColor = vec4(mix(oldPic.rgb, newPic.rgb, next) * _Color.rgb, 1.0);
}
