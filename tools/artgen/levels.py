"""Level01Collection ... Level20Collection: each level's ground, platforms and decor in its own
palette. Five themes of four levels each; the hue drifts a little from level to level so
neighbouring levels do not look identical."""

import math

import background
import characters
import common
from svg import (OUTLINE, Svg, circle, darker, ellipse, f, group, hue_shift, lighter, line, mix, path,
                 poly, rect, rounded_poly_path, shaded_rect)

THEMES = [
    # name, grass/top, soil, speck, pebble, platform, block, accent
    ("meadow", "#6cc04a", "#9b6b43", "#6e4a2d", "#c8b49c", "#c98a4b", "#a3a0a8", "#ef4545"),
    ("autumn", "#e0902c", "#8a5a3c", "#5e3b26", "#d1b08a", "#b5703a", "#b29a86", "#ffd23f"),
    ("snow", "#eef6ff", "#7d8fb0", "#5c6c8c", "#c4d3ea", "#8fb3d9", "#a8c8e8", "#3aa0e8"),
    ("desert", "#f2c66d", "#d08f4e", "#a96a34", "#f0d7a8", "#c98a4b", "#e0b27a", "#2bb3a3"),
    ("volcano", "#6e5a7a", "#4a3b52", "#2f2536", "#8a7896", "#6b6f7b", "#5d5466", "#ff6b35"),
]


def palette(n):
    t = THEMES[(n - 1) // 4]
    drift = ((n - 1) % 4) * 7 - 10  # degrees
    keys = ("top", "soil", "speck", "pebble", "platform", "block", "accent")
    pal = {"theme": t[0]}
    for k, v in zip(keys, t[1:]):
        pal[k] = hue_shift(v, drift) if k not in ("accent",) else v
    return pal


def bush(col, w=112, h=64):
    s = Svg(w, h, anchor=(0.5, 0.0))
    k = w / 112
    s.add(background.blob([(30 * k, h - 22 * k, 20 * k), (56 * k, h - 34 * k, 26 * k), (82 * k, h - 22 * k, 20 * k),
                           (56 * k, h - 16 * k, 16 * k)], col, 4))
    s.add(rect(6, h - 8, w - 12, 6, darker(col, 0.35), None, rx=3))
    return s


def flower(col, petal):
    s = Svg(40, 64, anchor=(0.5, 0.0))
    s.add(path("M20,62 Q18,44 20,26", "none", OUTLINE, 6), path("M20,62 Q18,44 20,26", "none", col, 3))
    s.add(path("M20,48 Q30,40 34,46 Q28,52 20,50 Z", col, OUTLINE, 2.5))
    for a in range(0, 360, 72):
        s.add(circle(20 + 8 * math.cos(math.radians(a)), 18 + 8 * math.sin(math.radians(a)), 6.5, petal, OUTLINE, 2.5))
    s.add(circle(20, 18, 5, "#ffd23f", OUTLINE, 2.5))
    return s


def rock(col, w=96, h=64):
    s = Svg(w, h, anchor=(0.5, 0.0))
    d = rounded_poly_path([(6, h - 4), (14, 26), (38, 8), (66, 12), (88, 32), (92, h - 4)], 10)
    s.add(path(d, col, OUTLINE, 4))
    s.add(path("M22,30 Q36,16 56,16", "none", lighter(col, 0.35), 4))
    s.add(path(f"M56,{h - 8} Q70,44 84,40", "none", darker(col, 0.25), 4))
    return s


def mushroom(cap):
    s = Svg(56, 64, anchor=(0.5, 0.0))
    s.add(path("M20,62 L22,34 L34,34 L36,62 Z", "#fff3d6", OUTLINE, 3.5))
    s.add(path("M4,36 Q6,6 28,6 Q50,6 52,36 Z", cap, OUTLINE, 4))
    for x, y, r in [(18, 22, 5), (34, 16, 4), (42, 28, 3.5)]:
        s.add(circle(x, y, r, "#ffffff", None))
    return s


def stump(col):
    s = Svg(80, 56, anchor=(0.5, 0.0))
    s.add(path("M10,54 L14,18 L66,18 L70,54 Z", col, OUTLINE, 4))
    s.add(ellipse(40, 18, 26, 9, lighter(col, 0.35), OUTLINE, 3.5), ellipse(40, 18, 14, 4.5, "none", darker(col, 0.2), 2))
    return s


def cactus(col):
    s = Svg(72, 112, anchor=(0.5, 0.0))
    s.add(rect(26, 10, 20, 100, col, OUTLINE, 4, rx=10))
    s.add(path("M26,66 L14,66 Q8,66 8,58 L8,38", "none", OUTLINE, 14), path("M26,66 L14,66 Q8,66 8,58 L8,38", "none", col, 6))
    s.add(path("M46,52 L58,52 Q64,52 64,44 L64,28", "none", OUTLINE, 14), path("M46,52 L58,52 Q64,52 64,44 L64,28", "none", col, 6))
    s.add(line(33, 20, 33, 100, lighter(col, 0.3), 3))
    s.add(circle(36, 10, 6, "#f15bb5", OUTLINE, 2.5))
    return s


def snowman():
    s = Svg(72, 112, anchor=(0.5, 0.0))
    s.add(circle(36, 82, 26, "#ffffff", OUTLINE, 4), circle(36, 40, 18, "#ffffff", OUTLINE, 4))
    s.add(circle(30, 36, 2.5, OUTLINE, None), circle(42, 36, 2.5, OUTLINE, None))
    s.add(poly([(36, 42), (50, 45), (36, 47)], "#ff9f1c", OUTLINE, 2))
    s.add(rect(22, 8, 28, 16, "#2a2136", None, rx=2), rect(16, 22, 40, 5, "#2a2136", None, rx=2))
    s.add(path("M20,58 Q36,64 52,58", "none", "#ef4545", 6))
    return s


def crystal(col):
    s = Svg(64, 80, anchor=(0.5, 0.0))
    s.add(poly([(14, 78), (8, 40), (20, 18), (30, 44), (28, 78)], col, OUTLINE, 3.5))
    s.add(poly([(26, 78), (24, 30), (36, 4), (48, 30), (46, 78)], lighter(col, 0.15), OUTLINE, 3.5))
    s.add(poly([(44, 78), (44, 48), (54, 32), (60, 52), (58, 78)], col, OUTLINE, 3.5))
    s.add(line(34, 14, 30, 60, "#ffffff", 3, opacity=0.6))
    return s


def torch():
    s = Svg(40, 112, anchor=(0.5, 0.0))
    s.add(rect(16, 40, 8, 70, "#6b4e3a", OUTLINE, 3, rx=3), rect(11, 34, 18, 10, "#6b6f7b", OUTLINE, 3, rx=2))
    s.embed(common.flame(1, 40), transform="translate(0 -4)")
    return s


def dead_tree(col):
    s = Svg(96, 144, anchor=(0.5, 0.0))
    d = "M44,142 L46,90 L24,62 L30,58 L48,80 L50,40 L40,20 L46,18 L54,36 L62,14 L68,18 L58,48 L58,76 L76,54 L80,60 L58,96 L56,142 Z"
    s.add(path(d, col, OUTLINE, 4))
    return s


def level_sign(n, col):
    s = Svg(80, 96, anchor=(0.5, 0.0))
    s.add(rect(35, 48, 10, 46, "#8a5a35", OUTLINE, 3, rx=2))
    s.add(rect(6, 8, 68, 46, col, OUTLINE, 4, rx=10))
    from svg import text
    s.add(text(40, 44, str(n), 30, "#ffffff", OUTLINE, 5))
    return s


def level_collection(n):
    p = palette(n)
    out = {}
    theme = p["theme"]
    out["ground_fill"] = common.ground_fill(p["soil"], p["speck"], seed=n, pebbles=p["pebble"])
    out["ground_edge"] = common.ground_edge(p["top"], p["soil"], snow=(theme == "snow"))
    out["ground_edge_under"] = common.ground_edge(darker(p["soil"], 0.25), p["soil"], snow=True)
    if theme in ("snow", "volcano"):
        out["platform_a"] = common.metal_platform(128, col=p["platform"], stripes=(theme == "volcano"))
        out["platform_b"] = common.metal_platform(192, col=p["platform"], stripes=(theme == "volcano"))
    else:
        out["platform_a"] = common.wood_platform(128, col=p["platform"])
        out["platform_b"] = common.wood_platform(192, col=p["platform"])
    out["platform_stone"] = common.stone_platform(128, col=p["block"])
    blk = Svg(64, 64)
    blk.add(shaded_rect(blk, 3, 3, 58, 58, p["block"], rx=8, sw=4))
    blk.add(path("M14,20 L26,30 L22,44", "none", darker(p["block"], 0.3), 3))
    out["block"] = blk
    out["sign_level"] = level_sign(n, p["accent"] if theme != "snow" else "#3aa0e8")
    if theme == "meadow":
        out["decor_bush"] = bush("#4caf50")
        out["decor_tree"] = _tree("#4caf50")
        out["decor_flower"] = flower("#4caf50", ["#ef4545", "#f15bb5", "#9b5de5", "#ffb703"][(n - 1) % 4])
        out["decor_rock"] = rock("#a3a0a8")
    elif theme == "autumn":
        out["decor_bush"] = bush("#e0902c")
        out["decor_tree"] = _tree(["#e06d2c", "#e0a12c", "#c9502a", "#d98a2b"][(n - 1) % 4])
        out["decor_mushroom"] = mushroom("#ef4545")
        out["decor_stump"] = stump("#8a5a35")
    elif theme == "snow":
        out["decor_pine"] = _tree("#2f8f6a", pine=True, snow=True)
        out["decor_snowman"] = snowman()
        out["decor_crystal"] = crystal("#9fdcff")
        out["decor_rock"] = rock("#c4d3ea")
    elif theme == "desert":
        out["decor_cactus"] = cactus("#5aa94f")
        out["decor_rock"] = rock("#d9a066")
        out["decor_bush"] = bush("#a6b84a", 96, 56)
        out["decor_bones"] = _bones()
    else:
        out["decor_dead_tree"] = dead_tree("#4a3b52")
        out["decor_crystal"] = crystal("#c77dff")
        out["decor_torch"] = torch()
        out["decor_rock"] = rock("#5d5466")
        lava = Svg(128, 32)
        lava.add(rect(0, 6, 128, 26, "#ff6b35", None), path("M0,8 Q16,2 32,8 T64,8 T96,8 T128,8", "none", "#ffd23f", 4))
        for x in (20, 70, 108):
            lava.add(circle(x, 20, 4, "#ffd23f", None, opacity=0.8))
        out["lava_strip"] = lava
    if n == 12:
        beam = Svg(256, 40)
        beam.add(shaded_rect(beam, 2, 4, 252, 32, "#ffb703", rx=4, sw=3.5))
        for x in range(10, 250, 24):
            beam.add(line(x, 8, x + 20, 32, darker("#ffb703", 0.35), 3))
        out["crane_beam"] = beam
        cab = Svg(96, 96, anchor=(0.5, 0.0))
        cab.add(shaded_rect(cab, 4, 14, 88, 80, "#ffb703", rx=8, sw=4), rect(18, 26, 40, 30, "#8fd3ff", OUTLINE, 3, rx=4))
        out["crane_cab"] = cab
    if n == 20:
        out.update(characters.character_set("boss", "boss"))
        out.update(characters.character_set("captive", "captive"))
        fence = Svg(32, 160, anchor=(0.5, 0.0))
        fence.add(rect(8, 10, 16, 148, "#6b6f7b", OUTLINE, 3.5, rx=4))
        for y in range(24, 150, 28):
            fence.add(poly([(8, y), (24, y + 10), (24, y + 18), (8, y + 8)], "#ffd23f", None))
        fence.add(rect(8, 10, 16, 148, "none", OUTLINE, 3.5, rx=4), circle(16, 10, 8, "#ef4545", OUTLINE, 3))
        out["fence"] = fence
        arena = Svg(128, 32)
        arena.add(rect(0, 0, 128, 32, "#3a3450", None), rect(0, 0, 128, 6, "#ef4545", None), line(0, 6, 128, 6, OUTLINE, 3))
        for x in (16, 48, 80, 112):
            arena.add(circle(x, 20, 4, "#5d5466", None))
        out["arena_edge"] = arena
    return out


def _tree(col, pine=False, snow=False):
    s = Svg(112, 160, anchor=(0.5, 0.0))
    s.add(background.tree(56, 156, 1.25, canopy=col, pine=pine, snow=snow))
    return s


def _bones():
    s = Svg(80, 40, anchor=(0.5, 0.0))
    for (x1, y1, x2, y2) in [(10, 34, 62, 20), (20, 14, 70, 32)]:
        s.add(line(x1, y1, x2, y2, OUTLINE, 10), line(x1, y1, x2, y2, "#fff3d6", 5))
        for x, y in ((x1, y1), (x2, y2)):
            s.add(circle(x, y - 3, 5, "#fff3d6", OUTLINE, 2.5), circle(x, y + 3, 5, "#fff3d6", OUTLINE, 2.5))
    return s


def level20_animations():
    return ("Level20Collection", [
        ("Glomper Death Animation", 10, "once", ["boss_death_{0..5}"]),
        ("Captive Death Animation", 10, "once", ["captive_death_{0..5}"]),
        ("Count Animation", 1, "once", ["FontCollection/digit_3", "FontCollection/digit_2", "FontCollection/digit_1",
                                        "FontCollection/word_fight"]),
        ("Cage Animation", 8, "once", ["CommonCollection/cage_open_{0..4}"]),
    ])
