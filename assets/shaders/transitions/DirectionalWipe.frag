// A straight edge sweeping across the screen along _Direction; the next picture appears behind it.
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
uniform float _Smoothness;
uniform vec4 _Direction;

void main() {
    vec2 dir = _Direction.xy;
    dir = dot(dir, dir) > 0.0 ? normalize(dir) : vec2(1.0, 0.0);
    // 0 at the side the wipe starts from, 1 at the far side.
    float reach = 0.5 * (abs(dir.x) + abs(dir.y));
    float t = (dot(v_uv - 0.5, dir) + reach) / (2.0 * reach);
    float s = max(_Smoothness, 0.001);
    float front = _Progress * (1.0 + s);
    float next = 1.0 - smoothstep(front - s, front, t);
    vec4 oldPic = texture(_MainTex, v_uv);
    vec4 newPic = texture(_NextTex, v_uv);
    fragColor = vec4(mix(oldPic.rgb, newPic.rgb, next) * _Color.rgb, 1.0);
}
