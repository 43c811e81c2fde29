// The frozen picture fades into _Color. Once the main texture is a transparent pixel, the quad is only the
// colour weighted by the progress, so the live scene shows through as it clears.
in vec2 v_uv;
in vec4 v_color;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Progress;
uniform int _MainOpaque;

void main() {
    vec4 m = texture(_MainTex, v_uv);
    float a = _MainOpaque == 1 ? 1.0 : m.a;
    float p = clamp(_Progress, 0.0, 1.0);
    vec3 rgb = mix(m.rgb, _Color.rgb, p);
    float alpha = mix(a, _Color.a, p);
    fragColor = vec4(rgb, alpha);
}
