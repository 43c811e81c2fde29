// A circle centred on the screen with a soft edge: opening shows the next picture inside a growing circle,
// closing keeps the old picture inside a shrinking one.
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform sampler2D _NextTex;
uniform vec4 _Color;
uniform float _Progress;
uniform float _Smoothstep;
uniform int _Opening;

void main() {
    vec2 size = vec2(textureSize(_MainTex, 0));
    float aspect = size.y > 1.0 ? size.x / size.y : 1.0;
    vec2 p = (v_uv - 0.5) * vec2(aspect, 1.0);
    float d = length(p);
    float edge = max(_Smoothstep, 0.001);
    float far = length(vec2(aspect, 1.0) * 0.5) + edge;
    vec4 oldPic = texture(_MainTex, v_uv);
    vec4 newPic = texture(_NextTex, v_uv);
    float next;
    if (_Opening == 1) {
        float r = _Progress * far;
        next = 1.0 - smoothstep(r - edge, r, d);
    } else {
        float r = (1.0 - _Progress) * far;
        next = smoothstep(r - edge, r, d);
    }
    fragColor = vec4(mix(oldPic.rgb, newPic.rgb, next) * _Color.rgb, 1.0);
}
