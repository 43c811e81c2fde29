// Lava: dark crust plates drifting on glowing cracks, under a rolling bright surface with the game's dark
// outline, and a heat glow fading above it. Drawn on a fill whose local units are world units with y = 0 at
// the lava's resting surface (v_uv). "_Time" runs with the game's time, so a paused game holds it still.
in vec2 v_uv;
in vec4 v_color;
uniform vec4 _Color;
uniform float _Time;
uniform float _GlowHeight;
out vec4 fragColor;

vec2 hash2(vec2 p) {
    return fract(sin(vec2(dot(p, vec2(127.1, 311.7)), dot(p, vec2(269.5, 183.3)))) * 43758.5453);
}

// Distance from the nearest border between drifting cells (0 on a crack).
float cracks(vec2 p, float t) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    float d1 = 8.0;
    float d2 = 8.0;
    for (int y = -1; y <= 1; ++y) {
        for (int x = -1; x <= 1; ++x) {
            vec2 g = vec2(float(x), float(y));
            vec2 o = 0.5 + 0.38 * sin(t * 0.5 + 6.2831 * hash2(i + g));
            float d = length(g + o - f);
            if (d < d1) {
                d2 = d1;
                d1 = d;
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    return d2 - d1;
}

void main() {
    vec2 p = v_uv;
    float t = _Time;
    float wave = 0.08 * sin(p.x * 1.7 + t * 1.5) + 0.04 * sin(p.x * 4.1 - t * 2.2);
    float depth = wave - p.y;  // below the rolling surface when positive
    float pulse = 0.93 + 0.07 * sin(t * 2.1 + p.x * 0.35);
    if (depth < 0.0) {
        // Heat above the surface: strongest at it, gone at _GlowHeight.
        float h = clamp(-depth / max(_GlowHeight, 0.01), 0.0, 1.0);
        fragColor = vec4(1.0, 0.5, 0.12, 0.4 * (1.0 - h) * (1.0 - h) * pulse) * v_color * _Color;
        return;
    }
    vec3 outline = vec3(0.165, 0.129, 0.212);
    vec3 crust = vec3(0.78, 0.2, 0.06);
    vec3 hot = vec3(1.0, 0.5, 0.1);
    vec3 bright = vec3(1.0, 0.84, 0.3);
    float e = cracks(vec2(p.x * 1.1 + t * 0.12, p.y * 1.5), t);
    // Plates darken towards their middles; the cracks between them glow.
    vec3 c = mix(hot, crust, smoothstep(0.08, 0.45, e));
    c = mix(bright, c, smoothstep(0.03, 0.09, e));
    // The surface: a glowing band under a thin outline, the way the game draws its edges.
    c = mix(bright, c, smoothstep(0.1, 0.32, depth));
    c = mix(outline, c, smoothstep(0.035, 0.055, depth));
    c *= mix(1.0, 0.62, clamp(depth / 4.0, 0.0, 1.0));
    fragColor = vec4(c * pulse, 1.0) * v_color * _Color;
}
