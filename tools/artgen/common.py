"""Level pieces shared by every level (CommonCollection) and the Killer, Rope and Anchor
collections some levels add."""

import math

import characters
import ui
from svg import (OUTLINE, Svg, circle, darker, ellipse, f, group, lighter, line, mix, path, poly,
                 polyline, rect, rounded_poly_path, shaded_circle, shaded_rect, star_points)

WOOD = "#c98a4b"
STEEL = "#9aa6b8"
STONE = "#a3a0a8"


def wrap_positions(x, y, w, h, margin):
    """The same feature drawn again across the edges, so a texture tiles without seams."""
    out = [(x, y)]
    for dx in (-w, 0, w):
        for dy in (-h, 0, h):
            if (dx or dy) and -margin <= x + dx <= w + margin and -margin <= y + dy <= h + margin:
                out.append((x + dx, y + dy))
    return out


def ground_fill(soil, speck, size=128, seed=1, pebbles="#b9a48f"):
    s = Svg(size, size)
    s.add(rect(0, 0, size, size, soil, None))
    rnd = seed * 9301 + 49297
    feats = []
    for i in range(14):
        rnd = (rnd * 9301 + 49297) % 233280
        x = rnd / 233280 * size
        rnd = (rnd * 9301 + 49297) % 233280
        y = rnd / 233280 * size
        rnd = (rnd * 9301 + 49297) % 233280
        r = 3 + rnd / 233280 * 6
        feats.append((x, y, r, i % 3))
    for x, y, r, kind in feats:
        for px, py in wrap_positions(x, y, size, size, r + 4):
            if kind == 0:
                s.add(ellipse(px, py, r * 1.4, r, pebbles, mix(OUTLINE, soil, 0.45), 2))
                s.add(ellipse(px - r * 0.4, py - r * 0.35, r * 0.5, r * 0.3, lighter(pebbles, 0.4), None, opacity=0.7))
            else:
                s.add(circle(px, py, r * 0.45, speck, None, opacity=0.55))
    return s


def ground_edge(top, side, w=128, h=32, snow=False):
    """Edge strip: the lip drawn along a ground polygon's outline. Tiles horizontally; the top row
    is the outer side."""
    s = Svg(w, h)
    pts = [(0, 2)]
    n = 8
    for i in range(n + 1):
        x = i * w / n
        pts.append((x, h * 0.62 + (5 if i % 2 else -1)))
    d = f"M0,0 H{w} V{f(pts[-1][1])} " + " ".join(
        f"Q{f(pts[i][0] - w / n / 2)},{f(h * 0.98 if (i % 2) else h * 0.5)} {f(pts[i][0])},{f(pts[i][1])}"
        for i in range(n, 0, -1)) + " Z"
    s.add(path(d, top, None))
    s.add(rect(0, 0, w, h * 0.2, lighter(top, 0.35), None))
    if not snow:
        for i in range(8):
            x = 8 + i * 16
            s.add(path(f"M{x - 3},{f(h * 0.45)} L{x},{f(h * 0.22)} L{x + 3},{f(h * 0.45)} Z", lighter(top, 0.2), None))
    else:
        for i in range(6):
            s.add(circle(10 + i * 22, h * 0.34, 2.5, "#ffffff", None, opacity=0.9))
    s.add(path(d.replace(f"M0,0 H{w} ", f"M{w},0 M{w},").split(" Z")[0], "none", darker(top, 0.3), 2.5))
    s.add(line(0, 1.5, w, 1.5, OUTLINE, 3))
    del side
    return s


def wood_platform(w, h=32, col=WOOD):
    s = Svg(w, h)
    s.add(shaded_rect(s, 2, 2, w - 4, h - 4, col, rx=8, sw=3.5))
    for x in range(64, w - 8, 64):
        s.add(line(x, 5, x, h - 5, darker(col, 0.35), 2.5))
    for x in range(14, w, 64):
        for xx in (x, x + 36):
            if xx < w - 8:
                s.add(circle(xx, h / 2, 2.6, darker(col, 0.45), None))
    s.add(path(f"M10,{h * 0.38} Q{w * 0.3},{h * 0.3} {w * 0.55},{h * 0.42}", "none", darker(col, 0.18), 2))
    return s


def metal_platform(w, h=32, col=STEEL, stripes=True):
    s = Svg(w, h)
    s.add(shaded_rect(s, 2, 2, w - 4, h - 4, col, rx=6, sw=3.5))
    if stripes:
        cid = s.clip(f'<rect x="6" y="{h - 12}" width="{w - 12}" height="7" rx="2"/>')
        st = "".join(poly([(x, h - 12), (x + 8, h - 12), (x + 1, h - 5), (x - 7, h - 5)], "#ffd23f" if (x // 14) % 2 else "#2a2136", None)
                     for x in range(0, w + 16, 14))
        s.add(group(st, clip=cid))
    for x in (12, w - 12):
        s.add(circle(x, 11, 3.2, lighter(col, 0.3), OUTLINE, 2))
    return s


def stone_platform(w, h=48, col=STONE):
    s = Svg(w, h)
    s.add(shaded_rect(s, 2, 2, w - 4, h - 4, col, rx=10, sw=3.5))
    s.add(line(w * 0.45, 6, w * 0.4, h - 6, darker(col, 0.3), 2.5))
    s.add(line(w * 0.4, h * 0.5, w * 0.12, h * 0.55, darker(col, 0.3), 2.5))
    s.add(line(w * 0.45, h * 0.45, w * 0.85, h * 0.4, darker(col, 0.3), 2.5))
    return s


def crate(size, col=WOOD, metal=False):
    s = Svg(size, size)
    k = size / 64
    if metal:
        s.add(shaded_rect(s, 3, 3, size - 6, size - 6, STEEL, rx=6 * k, sw=3.5))
        s.add(rect(11 * k, 11 * k, size - 22 * k, size - 22 * k, darker(STEEL, 0.12), mix(OUTLINE, STEEL, 0.4), 2.5, rx=4 * k))
        for x, y in [(9, 9), (55, 9), (9, 55), (55, 55)]:
            s.add(circle(x * k, y * k, 3 * k, lighter(STEEL, 0.35), OUTLINE, 1.8))
        return s
    s.add(rect(3, 3, size - 6, size - 6, col, OUTLINE, 3.5, rx=5 * k))
    b = 10 * k
    s.add(rect(3, 3, size - 6, b, lighter(col, 0.15), OUTLINE, 3, rx=4 * k))
    s.add(rect(3, size - 3 - b, size - 6, b, darker(col, 0.1), OUTLINE, 3, rx=4 * k))
    s.add(path(f"M{f(b + 3)},{f(size - b - 3)} L{f(size - b - 3)},{f(b + 3)}", "none", OUTLINE, 9 * k))
    s.add(path(f"M{f(b + 3)},{f(size - b - 3)} L{f(size - b - 3)},{f(b + 3)}", "none", lighter(col, 0.1), 4.5 * k))
    return s


def star_sprite():
    return ui.star_icon(64, True, 3.5)


def star_take(i):
    s = Svg(112, 112)
    k = [1.1, 1.35, 1.55, 1.7][i]
    op = [1.0, 0.85, 0.55, 0.2][i]
    s.embed(ui.star_icon(64, True, 3.5), transform=f"translate({f(56 - 32 * k)} {f(56 - 32 * k)}) scale({f(k)})", opacity=op)
    for a in range(0, 360, 60):
        r = 22 + i * 10
        x, y = 56 + r * math.cos(math.radians(a + i * 12)), 56 + r * math.sin(math.radians(a + i * 12))
        s.add(poly(star_points(x, y, 6 - i, 2.5 - i * 0.4), "#fff3b0", OUTLINE, 1.5, opacity=1 - i * 0.2))
    return s


def flag_cloth(phase, burnt=False, w=88, h=64):
    """A flag hanging from its left edge, waving with `phase`. The anchor is the cloth's top-left
    corner, where it meets the pole; a burnt flag has room above it for its flames."""
    head = 18 if burnt else 0
    s = Svg(w, h + head, anchor=(0.0, 1.0 - (head + 4) / (h + head)))
    top, bot = [], []
    n = 10
    fw = w - 16
    for i in range(n + 1):
        x = 4 + fw * i / n
        amp = 6 * (i / n)
        top.append((x, head + 10 + amp * math.sin(phase + i * 0.7)))
    for i in range(n, -1, -1):
        x = 4 + fw * i / n
        amp = 6 * (i / n)
        bot.append((x, head + h - 12 + amp * math.sin(phase + i * 0.7 + 0.4)))
    if burnt:
        # Ragged, shortened cloth: the burnt end is bitten into.
        cut = [(x, y + (5 if j % 2 else 0)) for j, (x, y) in enumerate(top[:8])]
        bottom = [(x, y - (7 if j % 2 else 0)) for j, (x, y) in enumerate(bot[3:])]
        pts = cut + [(top[7][0] + 6, (top[7][1] + bot[3][1]) / 2)] + bottom
        col = "#5a4a44"
    else:
        pts = top + bot
        col = "#5cc83b"
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"
    s.add(path(d, col, OUTLINE, 3.5))
    if not burnt:
        cx, cy = 4 + fw * 0.45, h / 2 - 1 + 3 * math.sin(phase + 3)
        s.add(poly(star_points(cx, cy, 13, 5.5), "#ffd23f", OUTLINE, 2.5))
        s.add(path("M" + " L".join(f"{f(x)},{f(y + 6)}" for x, y in top[1:9]), "none", lighter(col, 0.3), 3))
    else:
        # Embers along the bitten edge and flames licking the top.
        for j, (x, y) in enumerate(bottom[::2]):
            s.add(circle(x, y - 2, 2.4, "#ff9f1c", None, opacity=0.9))
        for j in range(3):
            fx = 14 + j * 18
            fl = 13 + 5 * math.sin(phase * 2 + j * 2)
            base = top[1 + j * 2][1] + 5
            s.add(path(f"M{fx - 7},{f(base)} Q{fx - 6},{f(base - fl * 0.6)} {fx},{f(base - fl)} "
                       f"Q{fx + 6},{f(base - fl * 0.6)} {fx + 7},{f(base)} Z", "#ff9f1c", OUTLINE, 2))
            s.add(path(f"M{fx - 3.5},{f(base)} Q{fx},{f(base - fl * 0.55)} {fx + 3.5},{f(base)} Z", "#ffe27a", None))
        s.add(path(f"M14,{head + 30} Q24,{head + 26} 34,{head + 32}", "none", "#3a2f2b", 3))
    return s


def pole(h, col="#dfe4ec", knob="#ffd23f"):
    s = Svg(24, h, anchor=(0.5, 0.0))
    s.add(rect(8, 12, 8, h - 14, col, OUTLINE, 3, rx=3))
    s.add(line(10.5, 16, 10.5, h - 6, "#ffffff", 2, opacity=0.8))
    s.add(circle(12, 10, 8, knob, OUTLINE, 3))
    return s


def checkpoint_flag(on):
    s = Svg(68, 48, anchor=(0.0, 1.0))
    col = "#5cc83b" if on else "#e6e9ef"
    s.add(path("M3,4 L62,10 Q56,22 62,34 L3,40 Z", col, OUTLINE, 3.5))
    if on:
        s.add(path("M20,22 L28,30 L44,14", "none", OUTLINE, 8), path("M20,22 L28,30 L44,14", "none", "#ffffff", 4))
    else:
        s.add(circle(30, 22, 7, "#b5bccb", OUTLINE, 2.5))
    return s


def checkpoint(on):
    """The check-in point: a short lamp post, nothing like the goal's tall flag. Unlit it is a grey globe
    with an empty ring; lit, the globe glows in the hero's teal with a tick and a halo."""
    s = Svg(80, 176, anchor=(0.5, 0.0))
    cx, cy, r = 40, 40, 21
    if on:
        s.add(circle(cx, cy, 38, "#7ff0e3", None, opacity=0.28), circle(cx, cy, 30, "#b9fff6", None, opacity=0.35))
    # Stone foot, wooden post with a bracket, and the lamp's iron cap and collar.
    s.add(rect(20, 160, 40, 14, "#6b6f7b", OUTLINE, 3, rx=4), rect(24, 162, 32, 4, lighter("#6b6f7b", 0.3), None, rx=2))
    s.add(rect(34, 62, 12, 100, "#a0714a", OUTLINE, 3, rx=3), line(37.5, 68, 37.5, 154, lighter("#a0714a", 0.35), 2.5))
    s.add(rect(28, 60, 24, 8, "#4d5260", OUTLINE, 3, rx=3))
    glass = "#3fd7c8" if on else "#c9d1dc"
    s.add(shaded_circle(s, cx, cy, r, glass, sw=3.5))
    if on:
        s.add(path(f"M{cx - 9},{cy + 1} L{cx - 2},{cy + 8} L{cx + 10},{cy - 6}", "none", OUTLINE, 8),
              path(f"M{cx - 9},{cy + 1} L{cx - 2},{cy + 8} L{cx + 10},{cy - 6}", "none", "#ffffff", 4))
    else:
        s.add(circle(cx, cy + 1, 8, "none", darker("#c9d1dc", 0.3), 3.5))
    s.add(path(f"M{cx - 16},{cy - r + 4} Q{cx},{cy - r - 12} {cx + 16},{cy - r + 4} Z", "#4d5260", OUTLINE, 3),
          circle(cx, cy - r - 7, 4, "#4d5260", OUTLINE, 2.5))
    return s


def spikes(w=128, h=40, n=4, col="#c3cad6"):
    s = Svg(w, h, anchor=(0.5, 0.0))
    sw = (w - 8) / n
    for i in range(n):
        x0 = 4 + i * sw
        s.add(poly([(x0, h - 6), (x0 + sw / 2, 3), (x0 + sw, h - 6)], col, OUTLINE, 3))
        s.add(poly([(x0 + sw / 2, 6), (x0 + sw, h - 6), (x0 + sw * 0.62, h - 6)], darker(col, 0.25), None))
        s.add(line(x0 + sw * 0.3, h - 12, x0 + sw * 0.45, 12, "#ffffff", 2, opacity=0.7))
    s.add(rect(2, h - 9, w - 4, 7, "#6b6f7b", OUTLINE, 3, rx=3))
    return s


def cog(size, teeth, col, hub="#ffd23f"):
    s = Svg(size, size)
    c = size / 2
    ro, ri = c - 3, c - 3 - size * 0.1
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        r = ro if (i % 4) in (1, 2) else ri
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    s.add(path(rounded_poly_path(pts, 2), col, OUTLINE, 3.5))
    s.add(circle(c, c, ri * 0.78, darker(col, 0.15), OUTLINE, 3))
    for i in range(5):
        a = math.radians(i * 72 - 90)
        s.add(circle(c + ri * 0.5 * math.cos(a), c + ri * 0.5 * math.sin(a), ri * 0.14, darker(col, 0.4), OUTLINE, 2))
    s.add(circle(c, c, ri * 0.24, hub, OUTLINE, 3))
    return s


def spring(height):
    s = Svg(64, 96, anchor=(0.5, 0.0))
    base_y = 96 - 12
    top_y = base_y - height
    s.add(rect(4, base_y, 56, 10, "#6b6f7b", OUTLINE, 3, rx=3))
    coils = 5
    pts = [(32, base_y)]
    for i in range(coils * 2):
        y = base_y - (i + 0.5) * (height - 10) / (coils * 2)
        pts.append((14 if i % 2 == 0 else 50, y))
    pts.append((32, top_y + 10))
    s.add(polyline(pts, OUTLINE, 8), polyline(pts, "#dfe4ec", 4))
    s.add(rect(6, top_y, 52, 12, "#ef4545", OUTLINE, 3, rx=4))
    s.add(rect(12, top_y + 2, 30, 3, "#ffffff", None, rx=1.5, opacity=0.5))
    return s


def lever(state):
    s = Svg(96, 96, anchor=(0.5, 0.0))
    rot = {"on": 30, "off": -30}[state]
    s.add(group(rect(44, 20, 8, 60, "#8a93a6", OUTLINE, 3, rx=3) + circle(48, 18, 10, "#ef4545", OUTLINE, 3) +
                circle(45, 15, 3, "#ffffff", None, opacity=0.6), transform=f"rotate({rot} 48 80)"))
    s.add(path("M12,94 L12,84 Q12,64 48,64 Q84,64 84,84 L84,94 Z", "#6b6f7b", OUTLINE, 3.5))
    s.add(circle(48, 80, 5, "#2a2136", None))
    s.add(circle(24 if state == "off" else 72, 84, 5, "#ef4545" if state == "off" else "#5cc83b", OUTLINE, 2))
    return s


def magnet(glow, sparks=0, phase=0.0):
    """A crane magnet, poles down; glow 0..1 shows the field."""
    s = Svg(112, 104)
    if glow > 0:
        s.add(ellipse(56, 88, 50 * glow + 6, 14 * glow + 2, "#7fd3ff", None, opacity=0.35 * glow + 0.1))
    s.add(path("M18,84 L18,44 Q18,10 56,10 Q94,10 94,44 L94,84 L70,84 L70,46 Q70,34 56,34 Q42,34 42,46 L42,84 Z",
               "#ef4545", OUTLINE, 4))
    s.add(path("M24,40 Q26,18 56,16", "none", lighter("#ef4545", 0.4), 4))
    s.add(rect(18, 70, 24, 16, "#dfe4ec", OUTLINE, 3.5, rx=2), rect(70, 70, 24, 16, "#dfe4ec", OUTLINE, 3.5, rx=2))
    s.add(rect(48, 2, 16, 12, "#6b6f7b", OUTLINE, 3, rx=2))
    for j in range(sparks):
        a = phase + j * 2.1
        x = 30 + (j * 26 + phase * 20) % 52
        y = 92 + 4 * math.sin(a)
        s.add(path(f"M{f(x - 6)},{f(y - 3)} L{f(x)},{f(y + 3)} L{f(x + 1)},{f(y - 2)} L{f(x + 7)},{f(y + 4)}", "none", "#ffffff", 2.5))
        s.add(path(f"M{f(x - 6)},{f(y - 3)} L{f(x)},{f(y + 3)} L{f(x + 1)},{f(y - 2)} L{f(x + 7)},{f(y + 4)}", "none", "#7fd3ff", 1.2))
    return s


def water_body(size=128):
    s = Svg(size, size)
    s.add(rect(0, 0, size, size, "#3aa0e8", None, opacity=0.55))
    for i, (y, wdt) in enumerate([(24, 40), (70, 56), (104, 30)]):
        for x in (14 + i * 40, 14 + i * 40 - size, 14 + i * 40 + size):
            s.add(rect(x, y, wdt, 4, "#9fdcff", None, rx=2, opacity=0.35))
    return s


def water_surface(w=128, h=24, phase=0.0):
    s = Svg(w, h)
    n = 4
    pts = [(x, 8 + 3 * math.sin(2 * math.pi * n * x / w + phase)) for x in range(0, w + 1, 4)]
    top = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts)
    s.add(path(top + f" L{w},{h} L0,{h} Z", "#3aa0e8", None, opacity=0.55))
    s.add(path(top, "none", "#e8f7ff", 4))
    s.add(path(top, "none", mix(OUTLINE, "#3aa0e8", 0.5), 1.5, opacity=0.8))
    return s


def splash(i, n=6):
    """Water thrown up where the ball enters: a crown that rises and falls, and flying drops."""
    W, H = 128, 104
    s = Svg(W, H, anchor=(0.5, 0.0))
    t = (i + 1) / n
    ground = H - 4
    crown_h = 58 * math.sin(math.pi * min(1.0, t * 1.15))
    spread = 26 + 22 * t
    op = 1.0 if t < 0.7 else 1 - (t - 0.7) / 0.3 * 0.7
    if crown_h > 3:
        cx = W / 2
        d = (f"M{f(cx - spread - 8)},{f(ground)} Q{f(cx - spread)},{f(ground - crown_h * 0.9)} {f(cx - spread * 0.55)},{f(ground - crown_h)} "
             f"Q{f(cx - spread * 0.4)},{f(ground - crown_h * 0.55)} {f(cx - spread * 0.15)},{f(ground - crown_h * 0.8)} "
             f"Q{f(cx)},{f(ground - crown_h * 0.5)} {f(cx + spread * 0.15)},{f(ground - crown_h * 0.8)} "
             f"Q{f(cx + spread * 0.4)},{f(ground - crown_h * 0.55)} {f(cx + spread * 0.55)},{f(ground - crown_h)} "
             f"Q{f(cx + spread)},{f(ground - crown_h * 0.9)} {f(cx + spread + 8)},{f(ground)} Z")
        s.add(path(d, "#bfe7ff", OUTLINE, 3, opacity=op))
        s.add(path(f"M{f(cx - spread * 0.5)},{f(ground - crown_h * 0.75)} Q{f(cx - spread * 0.45)},{f(ground - crown_h * 0.4)} "
                   f"{f(cx - spread * 0.6)},{f(ground - 6)}", "none", "#ffffff", 3, opacity=op * 0.8))
    for j in range(8):
        # Drops leave from the crown's rim and fall back under gravity.
        a = math.radians(-155 + j * 18.5)
        spd = 70 + (j % 3) * 18
        x = W / 2 + math.cos(a) * (14 + spd * t)
        y = ground - 30 + math.sin(a) * spd * t * 1.2 + 75 * t * t
        r = 5.5 - t * 3
        if 4 < y < ground - 2 and r > 1 and 4 < x < W - 4:
            s.add(ellipse(x, y, r, r * 1.3, "#bfe7ff", OUTLINE, 2, opacity=op))
    return s


def crack_block(i, col=STONE, w=128, h=32):
    """A block that cracks (frames 0-2), splits (3) and falls apart (4). The sprite has room to the
    sides and below for the falling halves; the anchor stays on the whole block's centre."""
    m = 16
    s = Svg(w + 2 * m, h + 40, anchor=(0.5, 1 - (h / 2) / (h + 40)))
    if i < 3:
        s.add(shaded_rect(s, m + 2, 2, w - 4, h - 4, col, rx=6, sw=3.5))
        cracks = [[(60, 4), (56, 14), (64, 20), (58, 28)], [(30, 4), (36, 16), (28, 28)], [(96, 6), (90, 16), (100, 26)]]
        for c in cracks[:i + 1]:
            s.add(polyline([(x + m, y) for x, y in c], OUTLINE, 2.5))
        return s
    t = (i - 2) / 2
    drop = 10 * t + 16 * t * t
    op = 1 - 0.35 * t if i == 3 else 0.45
    s.add(group(shaded_rect(s, m + 2, 2, 56, h - 4, col, rx=6, sw=3.5), transform=f"translate({f(-8 * t)} {f(drop)}) rotate({f(-8 * t)} {m + 30} 16)", opacity=op))
    s.add(group(shaded_rect(s, m + 66, 2, 60, h - 4, col, rx=6, sw=3.5), transform=f"translate({f(8 * t)} {f(drop * 1.2)}) rotate({f(10 * t)} {m + 96} 16)", opacity=op))
    for j in range(4):
        s.add(circle(m + 50 + j * 9, h + 4 + drop * (0.5 + j * 0.1), 3.2 - t, darker(col, 0.2), OUTLINE, 1.5, opacity=op))
    return s


def disappear_block(i, col="#7fb7ff", w=128, h=32):
    s = Svg(w, h)
    op = [1.0, 0.75, 0.5, 0.28, 0.08][i]
    shrink = [0, 2, 5, 9, 13][i]
    s.add(group(shaded_rect(s, 2 + shrink, 2 + shrink / 3, w - 4 - 2 * shrink, h - 4 - 2 * shrink / 3, col, rx=8, sw=3.5) +
                rect(12 + shrink, 7, 30, 4, "#ffffff", None, rx=2, opacity=0.7), opacity=op))
    if i > 0:
        for j in range(5):
            x = 14 + j * 25 + i * 3
            y = h / 2 + (j % 2 * 2 - 1) * (4 + i * 2)
            s.add(poly(star_points(x, y, 5, 2), "#ffffff", OUTLINE, 1.2, opacity=min(1, 0.4 + i * 0.2) if i < 4 else 0.4))
    return s


def hide_land(w=128, h=32):
    s = Svg(w, h)
    s.add(rect(2, 2, w - 4, h - 4, "#c9b8ff", OUTLINE, 3, rx=8, opacity=0.85))
    s.add(rect(8, 6, w - 16, 5, "#ffffff", None, rx=2.5, opacity=0.5))
    for x in range(16, w - 8, 24):
        s.add(circle(x, h / 2 + 3, 3, "#8e72e0", None, opacity=0.7))
    return s


def explosion(i, n=8):
    s = Svg(144, 144)
    t = i / (n - 1)
    c = 72
    if t < 0.5:
        r = 18 + 100 * t
        s.add(circle(c, c, r * 1.05, "#ff6b35", OUTLINE, 4))
        s.add(circle(c - r * 0.12, c - r * 0.1, r * 0.72, "#ffb347", None))
        s.add(circle(c - r * 0.2, c - r * 0.2, r * 0.4, "#fff3b0", None))
        for j in range(8):
            a = math.radians(j * 45 + 20)
            s.add(poly([(c + math.cos(a - 0.2) * r * 0.9, c + math.sin(a - 0.2) * r * 0.9),
                        (c + math.cos(a) * r * 1.35, c + math.sin(a) * r * 1.35),
                        (c + math.cos(a + 0.2) * r * 0.9, c + math.sin(a + 0.2) * r * 0.9)], "#ff9f1c", OUTLINE, 3))
    else:
        u = (t - 0.5) / 0.5
        op = 1 - u * 0.85
        for j in range(6):
            a = math.radians(j * 60 + 10)
            d = 26 + 30 * u
            r = 24 - 8 * u
            s.add(circle(c + math.cos(a) * d, c + math.sin(a) * d - 14 * u, r, mix("#8a8595", "#ffffff", u * 0.3),
                         mix(OUTLINE, "#8a8595", 0.4), 3, opacity=op))
        if u < 0.5:
            s.add(circle(c, c, 30 * (1 - u), "#ffb347", OUTLINE, 3, opacity=1 - u))
    return s


def flame(i, size=48):
    s = Svg(size, size)
    k = size / 48
    wob = [0, 2, -1, 3][i % 4]
    s.add(path(f"M{24 * k},{4 * k + wob} Q{38 * k},{18 * k} {40 * k},{30 * k} Q{40 * k},{44 * k} {24 * k},{44 * k} "
               f"Q{8 * k},{44 * k} {8 * k},{30 * k} Q{10 * k},{18 * k} {24 * k},{4 * k + wob} Z", "#ff6b35", OUTLINE, 3))
    s.add(path(f"M{24 * k},{16 * k + wob} Q{33 * k},{26 * k} {33 * k},{33 * k} Q{32 * k},{40 * k} {24 * k},{40 * k} "
               f"Q{16 * k},{40 * k} {15 * k},{33 * k} Q{15 * k},{26 * k} {24 * k},{16 * k + wob} Z", "#ffb347", None))
    s.add(ellipse(24 * k, 34 * k, 5 * k, 6 * k, "#fff3b0", None))
    return s


def fire_out(i, size=48):
    s = Svg(size, size)
    t = i / 4
    if i < 2:
        s.embed(flame(i), transform=f"translate({f(24 * t)} {f(30 * t)}) scale({f(1 - t * 0.6)})")
    for j in range(3):
        x = 16 + j * 8
        y = 34 - t * 26 - j * 3
        s.add(circle(x, y, 5 + t * 5, "#a8a3b3", mix(OUTLINE, "#a8a3b3", 0.4), 2, opacity=max(0.1, 0.9 - t * 0.8)))
    return s


def heli_body():
    s = Svg(240, 136)
    y = "#ffc93c"
    s.add(rect(150, 50, 80, 16, y, OUTLINE, 4, rx=8))
    s.add(path("M222,30 L236,30 L236,62 L214,62 Z", darker(y, 0.1), OUTLINE, 4))
    s.add(line(50, 118, 170, 118, OUTLINE, 8), line(50, 118, 170, 118, "#8a93a6", 4))
    s.add(line(80, 100, 74, 118, OUTLINE, 5), line(140, 100, 146, 118, OUTLINE, 5))
    s.add(path("M30,70 Q30,22 96,20 L130,20 Q170,22 172,70 Q170,104 120,106 L70,106 Q30,104 30,70 Z", y, OUTLINE, 4))
    s.add(path("M36,66 Q38,30 92,28 L100,28 L100,70 Z", "#8fd3ff", OUTLINE, 3.5))
    s.add(path("M46,56 Q50,38 74,34", "none", "#ffffff", 4, opacity=0.8))
    s.add(path("M50,98 L160,98", "none", darker(y, 0.25), 4))
    s.add(rect(96, 8, 20, 14, "#6b6f7b", OUTLINE, 3, rx=3))
    return s


def heli_rotor(i):
    s = Svg(272, 24)
    spread = [1.0, 0.7, 0.35, 0.85][i]
    s.add(ellipse(136, 12, 128 * spread, 5, "#6b6f7b", OUTLINE, 3, opacity=0.95))
    if i % 2:
        s.add(ellipse(136, 12, 128 * (1.15 - spread * 0.5), 3, "#a8b0bd", None, opacity=0.5))
    s.add(circle(136, 12, 7, "#2a2136", None))
    return s


def heli_tail(i):
    s = Svg(56, 56)
    a = i * 45
    s.add(group(rect(25, 4, 6, 48, "#6b6f7b", OUTLINE, 2.5, rx=3), transform=f"rotate({a} 28 28)"))
    s.add(circle(28, 28, 5, "#2a2136", None))
    return s


def heli_door(i):
    s = Svg(64, 72)
    open_w = [48, 34, 18, 4][i]
    s.add(rect(6, 4, 52, 64, "#2a2136", None, rx=6, opacity=0.35))
    s.add(rect(8, 6, max(open_w, 4), 60, "#ffc93c", OUTLINE, 3.5, rx=6))
    if open_w > 20:
        s.add(rect(14, 16, open_w - 14, 18, "#8fd3ff", OUTLINE, 2.5, rx=4))
        s.add(rect(open_w - 6, 38, 6, 12, "#6b6f7b", OUTLINE, 2, rx=2))
    return s


def cage(open_t=0.0):
    s = Svg(136, 152, anchor=(0.5, 0.0))
    bars = 6
    lift = 110 * open_t
    for j in range(bars):
        x = 16 + j * 104 / (bars - 1)
        s.add(rect(x - 4, 30, 8, max(4, 112 - lift), "#8a93a6", OUTLINE, 3, rx=3))
    s.add(path("M8,34 Q8,6 68,6 Q128,6 128,34 Z", "#6b6f7b", OUTLINE, 4))
    s.add(rect(4, 28, 128, 12, "#8a93a6", OUTLINE, 3.5, rx=4))
    s.add(circle(68, 6, 6, "#ffd23f", OUTLINE, 3))
    if open_t < 0.6:
        s.add(rect(4, 138, 128, 12, "#8a93a6", OUTLINE, 3.5, rx=4, opacity=1 - open_t))
    return s


BALL_DENSITY = 2


def common_collection():
    out = {}
    # The level ball at twice its 64 px, for high-DPI screens: shown at half size (BALL_DENSITY).
    out.update(characters.character_set("ball", "ball", density=BALL_DENSITY))
    out["star"] = star_sprite()
    for i in range(4):
        out[f"star_take_{i}"] = star_take(i)
    # A round white speck that effects tint: dust, pops and confetti, drawn in this atlas so they batch
    # with the level's objects.
    speck = Svg(16, 16)
    speck.add(circle(8, 8, 7, "#ffffff", None))
    out["particle"] = speck
    out["goal_pole"] = pole(288)
    base = Svg(112, 40, anchor=(0.5, 0.0))
    base.add(path("M6,38 L18,8 L94,8 L106,38 Z", "#8a8595", OUTLINE, 4), rect(30, 14, 52, 8, lighter("#8a8595", 0.3), None, rx=4))
    out["goal_base"] = base
    for i in range(6):
        out[f"flag_{i}"] = flag_cloth(i * math.pi / 3)
        out[f"flag_burn_{i}"] = flag_cloth(i * math.pi / 3, burnt=True)
    out["checkpoint_pole"] = pole(160, knob="#b5bccb")
    out["checkpoint_flag_off"] = checkpoint_flag(False)
    out["checkpoint_flag_on"] = checkpoint_flag(True)
    out["checkpoint_unchecked"] = checkpoint(False)
    out["checkpoint_checked"] = checkpoint(True)
    badge = Svg(64, 56)
    badge.add(path("M32,54 L24,44 L8,44 Q3,44 3,39 L3,8 Q3,3 8,3 L56,3 Q61,3 61,8 L61,39 Q61,44 56,44 L40,44 Z",
                   "#9b5de5", OUTLINE, 3.5))
    badge.embed(Svg(48, 48).add(ui.icon("video")), transform="translate(8 -1) scale(1)")
    out["checkpoint_video"] = badge
    out["spikes"] = spikes()
    out["spikes_long"] = spikes(256, 40, 8)
    out["spike_single"] = spikes(36, 44, 1)
    out["ground_fill"] = ground_fill("#9b6b43", "#6e4a2d")
    out["ground_edge"] = ground_edge("#6cc04a", "#9b6b43")
    out["platform_2"] = wood_platform(128)
    out["platform_3"] = wood_platform(192)
    out["platform_4"] = wood_platform(256)
    out["platform_metal_2"] = metal_platform(128)
    out["platform_metal_3"] = metal_platform(192)
    out["platform_stone_2"] = stone_platform(128)
    out["wheel"] = cog(128, 10, "#8a93a6")
    out["wheel_small"] = cog(64, 8, "#8a93a6")
    out["wheel_wood"] = cog(128, 12, WOOD, hub="#ef4545")
    for i, hgt in enumerate([56, 32, 78, 60]):
        out[f"spring_{i}"] = spring(hgt)
    out["lever_on"] = lever("on")
    out["lever_off"] = lever("off")
    lb = Svg(80, 40, anchor=(0.5, 0.0))
    lb.add(path("M6,38 L6,30 Q6,6 40,6 Q74,6 74,30 L74,38 Z", "#6b6f7b", OUTLINE, 3.5), circle(40, 26, 5, "#2a2136", None))
    out["lever_base"] = lb
    lh = Svg(24, 80, anchor=(0.5, 0.06))
    lh.add(rect(8, 16, 8, 60, "#8a93a6", OUTLINE, 3, rx=3), circle(12, 14, 10, "#ef4545", OUTLINE, 3),
           circle(9, 11, 3, "#ffffff", None, opacity=0.6))
    out["lever_handle"] = lh
    bb = Svg(88, 20, anchor=(0.5, 0.0))
    bb.add(rect(3, 6, 82, 12, "#6b6f7b", OUTLINE, 3, rx=4))
    out["button_base"] = bb
    bu = Svg(64, 24, anchor=(0.5, 0.0))
    bu.add(path("M4,22 L4,12 Q4,3 16,3 L48,3 Q60,3 60,12 L60,22 Z", "#ef4545", OUTLINE, 3.5),
           rect(12, 7, 24, 4, "#ffffff", None, rx=2, opacity=0.5))
    out["button_up"] = bu
    bd = Svg(64, 12, anchor=(0.5, 0.0))
    bd.add(path("M4,11 L4,7 Q4,2 12,2 L52,2 Q60,2 60,7 L60,11 Z", "#5cc83b", OUTLINE, 3))
    out["button_down"] = bd
    ph = Svg(128, 56)
    ph.add(shaded_rect(ph, 3, 3, 122, 50, "#6b6f7b", rx=8, sw=4))
    cid = ph.clip('<rect x="10" y="38" width="108" height="10" rx="3"/>')
    ph.add(group("".join(poly([(x, 38), (x + 10, 38), (x, 48), (x - 10, 48)], "#ffd23f" if (x // 16) % 2 else "#2a2136", None)
                         for x in range(0, 150, 16)), clip=cid))
    ph.add(rect(10, 38, 108, 10, "none", OUTLINE, 2.5, rx=3))
    out["presser_head"] = ph
    ps = Svg(32, 128)
    ps.add(rect(6, 0, 20, 128, "#b5bccb", None), line(6, 0, 6, 128, OUTLINE, 3.5), line(26, 0, 26, 128, OUTLINE, 3.5),
           rect(10, 0, 4, 128, "#ffffff", None, opacity=0.5))
    for y in (24, 88):
        ps.add(rect(3, y, 26, 12, "#8a93a6", OUTLINE, 3, rx=2))
    out["presser_shaft"] = ps
    out["box_wood"] = crate(64)
    out["box_small"] = crate(48)
    out["box_big"] = crate(96)
    out["box_metal"] = crate(64, metal=True)
    out["magnet_idle"] = magnet(0)
    for i in range(4):
        out[f"magnet_switch_on_{i}"] = magnet((i + 1) / 4, sparks=i // 2, phase=i)
        out[f"magnet_switch_off_{i}"] = magnet(1 - (i + 1) / 4, sparks=0)
    for i in range(3):
        out[f"magnet_work_{i}"] = magnet(0.85 + 0.15 * (i % 2), sparks=2, phase=i * 2.2)
    out["water_body"] = water_body()
    for i in range(3):
        out[f"water_surface_{i}"] = water_surface(phase=i * 2 * math.pi / 3)
    for i in range(6):
        out[f"splash_{i}"] = splash(i)
    for i in range(5):
        out[f"crack_{i}"] = crack_block(i)
        out[f"disappear_{i}"] = disappear_block(i)
    out["hide_land"] = hide_land()
    for i in range(8):
        out[f"explosion_{i}"] = explosion(i)
    for i in range(4):
        out[f"fireball_{i}"] = flame(i)
    for i in range(5):
        out[f"fireout_{i}"] = fire_out(i)
    out["heli_body"] = heli_body()
    for i in range(4):
        out[f"heli_rotor_{i}"] = heli_rotor(i)
        out[f"heli_tail_{i}"] = heli_tail(i)
        out[f"heli_door_{i}"] = heli_door(i)
    out["cage"] = cage(0)
    for i in range(5):
        out[f"cage_open_{i}"] = cage(i / 4)
    shadow = Svg(64, 16)
    shadow.add(ellipse(32, 8, 30, 6, "#2a2136", None, opacity=0.3))
    out["shadow"] = shadow
    sign = Svg(72, 88, anchor=(0.5, 0.0))
    sign.add(rect(31, 40, 10, 46, WOOD, OUTLINE, 3, rx=2),
             path("M6,10 L52,10 L68,28 L52,46 L6,46 Z", lighter(WOOD, 0.1), OUTLINE, 3.5),
             path("M16,28 L44,28 M36,20 L44,28 L36,36", "none", OUTLINE, 5))
    out["sign_arrow"] = sign
    return out


def animations():
    return ("CommonCollection", [
        ("Flag Animation", 10, "loop", ["flag_{0..5}"]),
        ("Burn Flag Animation", 12, "loop", ["flag_burn_{0..5}"]),
        ("Star Take Animation", 14, "once", ["star_take_{0..3}"]),
        ("Splash Animation", 16, "once", ["splash_{0..5}"]),
        ("Crack Animation", 12, "once", ["crack_{0..4}"]),
        ("Disappear Animation", 12, "once", ["disappear_{0..4}"]),
        ("Explosion Animation", 16, "once", ["explosion_{0..7}"]),
        ("Fire Ball Animation", 12, "loop", ["fireball_{0..3}"]),
        ("Fire Out Animation", 12, "once", ["fireout_{0..4}"]),
        ("Magnet On Animation", 12, "once", ["magnet_switch_on_{0..3}"]),
        ("Magnet Work Animation", 10, "loop", ["magnet_work_{0..2}"]),
        ("Magnet Off Animation", 12, "once", ["magnet_switch_off_{0..3}"]),
        ("Spring Animation", 16, "once", ["spring_{0..3}"]),
        ("Water Surface Animation", 6, "loop", ["water_surface_{0..2}"]),
        ("Up Screw Start Animation", 10, "once", ["heli_rotor_0 heli_rotor_1 heli_rotor_2 heli_rotor_3"]),
        ("Up Screw Loop Animation", 24, "loop", ["heli_rotor_{0..3}"]),
        ("Up Screw Stop Animation", 10, "once", ["heli_rotor_3 heli_rotor_2 heli_rotor_1 heli_rotor_0"]),
        ("Back Screw Right Loop Animation", 24, "loop", ["heli_tail_{0..3}"]),
        ("Back Screw Left Loop Animation", 24, "loop", ["heli_tail_{3..0}"]),
        ("Open Door Animation", 10, "once", ["heli_door_{0..3}"]),
        ("Close Door Animation", 10, "once", ["heli_door_{3..0}"]),
        ("Cage Animation", 8, "once", ["cage_open_{0..4}"]),
        ("Glomper Death Animation", 10, "once", ["ball_death_{0..5}"]),
        ("Glomper Blink Animation", 8, "loop", ["ball_full"] * 20 + ["ball_blink"] + ["ball_full"] * 12 + ["ball_glance"] * 6),
    ])


# --- Killer, Rope, Anchor --------------------------------------------------------------------------

def saw(size):
    s = Svg(size, size)
    c = size / 2
    teeth = 16 if size > 64 else 12
    pts = []
    for i in range(teeth):
        a0 = math.radians(i * 360 / teeth)
        a1 = math.radians((i + 0.7) * 360 / teeth)
        pts.append((c + (c - 12) * math.cos(a0), c + (c - 12) * math.sin(a0)))
        pts.append((c + (c - 3) * math.cos(a1), c + (c - 3) * math.sin(a1)))
    s.add(poly(pts, "#dfe4ec", OUTLINE, 3))
    s.add(circle(c, c, c - 16, "#b5bccb", OUTLINE, 3))
    s.add(path(f"M{f(c - (c - 22))},{f(c)} A{f(c - 22)},{f(c - 22)} 0 0 1 {f(c)},{f(c - (c - 22))}", "none", "#ffffff", 3, opacity=0.7))
    s.add(circle(c, c, size * 0.1, "#ef4545", OUTLINE, 3))
    return s


def axe():
    s = Svg(128, 240, anchor=(0.5, 0.95))
    s.add(rect(58, 8, 12, 170, WOOD, OUTLINE, 3.5, rx=5))
    s.add(circle(64, 12, 10, "#6b6f7b", OUTLINE, 3.5))
    s.add(path("M64,160 Q6,150 4,200 Q30,236 64,226 Q98,236 124,200 Q122,150 64,160 Z", "#b5bccb", OUTLINE, 4))
    s.add(path("M10,200 Q34,228 64,220 Q94,228 118,200", "none", "#ffffff", 4, opacity=0.8))
    s.add(rect(54, 170, 20, 30, "#6b6f7b", OUTLINE, 3, rx=4))
    return s


def hammer():
    # A blunt wooden mallet: it knocks the ball away where the steel axe kills. Drawn to the swing body the
    # axe uses (pivot at the bolt, a 1.6 by 0.9 head 2.55 to 3.45 below it), so either fits the same hinge.
    s = Svg(112, 240, anchor=(0.5, 0.95))
    s.add(rect(50, 8, 12, 172, WOOD, OUTLINE, 3.5, rx=5), circle(56, 12, 10, "#6b6f7b", OUTLINE, 3.5))
    s.add(shaded_rect(s, 5, 175, 102, 58, "#9a6234", rx=14, sw=4))
    for x in (18, 86):
        s.add(rect(x, 175, 8, 58, "#6b6f7b", OUTLINE, 2.5))
    return s


def spike_ball(size=96):
    s = Svg(size, size)
    c = size / 2
    for i in range(10):
        a = math.radians(i * 36)
        tip = (c + (c - 3) * math.cos(a), c + (c - 3) * math.sin(a))
        l1 = (c + c * 0.55 * math.cos(a - 0.28), c + c * 0.55 * math.sin(a - 0.28))
        l2 = (c + c * 0.55 * math.cos(a + 0.28), c + c * 0.55 * math.sin(a + 0.28))
        s.add(poly([l1, tip, l2], "#dfe4ec", OUTLINE, 3))
    s.add(shaded_circle(s, c, c, c * 0.58, "#4a4458", sw=3.5))
    return s


def spike_block():
    s = Svg(80, 80)
    for rot in (0, 90, 180, 270):
        s.add(group("".join(poly([(18 + j * 16, 14), (26 + j * 16, 2), (34 + j * 16, 14)], "#dfe4ec", OUTLINE, 2.5) for j in range(3)),
                    transform=f"rotate({rot} 40 40)"))
    s.add(shaded_rect(s, 12, 12, 56, 56, "#6b6f7b", rx=6, sw=3.5))
    s.add(circle(40, 40, 8, "#ef4545", OUTLINE, 3))
    return s


def killer_collection():
    out = {}
    out["saw"] = saw(128)
    out["saw_small"] = saw(64)
    out["axe"] = axe()
    out["hammer"] = hammer()
    out["spike_ball"] = spike_ball()
    out["spike_block"] = spike_block()
    out["spikes_up"] = spikes(128, 40, 4, "#e0e4ea")
    out["spikes_wide"] = spikes(192, 40, 6, "#e0e4ea")
    bullet = Svg(24, 24)
    bullet.add(circle(12, 12, 10, "#ff6b35", None, opacity=0.35), circle(12, 12, 6.5, "#ef4545", OUTLINE, 2.5),
               circle(10, 10, 2, "#fff3b0", None))
    out["bullet"] = bullet
    stone = Svg(36, 36)
    stone.add(path(rounded_poly_path([(6, 14), (16, 4), (30, 8), (33, 22), (24, 33), (9, 30)], 5), STONE, OUTLINE, 3),
              path("M12,14 Q16,9 22,10", "none", "#ffffff", 2.5, opacity=0.6))
    out["stone"] = stone
    thorns = Svg(128, 56, anchor=(0.5, 0.0))
    for j in range(7):
        x = 10 + j * 18
        thorns.add(poly([(x - 6, 52), (x + 2, 6 + (j % 2) * 10), (x + 10, 52)], "#6b4e8a", OUTLINE, 3))
    thorns.add(rect(2, 44, 124, 10, "#4a3760", OUTLINE, 3, rx=5))
    out["thorns"] = thorns
    return out


def rope_collection():
    out = {}
    seg = Svg(16, 32)
    seg.add(rect(3, 0, 10, 32, "#d9a86c", None), line(3, 0, 3, 32, OUTLINE, 2.5), line(13, 0, 13, 32, OUTLINE, 2.5))
    for y in (-4, 12, 28):
        seg.add(path(f"M3,{y} Q8,{y + 6} 13,{y + 10}", "none", darker("#d9a86c", 0.3), 2))
    out["rope_segment"] = seg
    ln = Svg(64, 12)
    ln.add(rect(0, 2, 64, 8, "#d9a86c", None), line(0, 2, 64, 2, OUTLINE, 2), line(0, 10, 64, 10, OUTLINE, 2))
    for x in range(-4, 68, 16):  # period divides 64, so the line tiles
        ln.add(path(f"M{x},2 Q{x + 5},6 {x + 8},10", "none", darker("#d9a86c", 0.3), 1.8))
    out["rope_line"] = ln
    dot = Svg(32, 8)
    dot.add(rect(2, 1, 14, 6, "#ffffff", OUTLINE, 1.5, rx=3))
    out["rope_dotted"] = dot
    chain = Svg(20, 32)
    chain.add(rect(4, 2, 12, 20, "none", OUTLINE, 6, rx=6), rect(4, 2, 12, 20, "none", "#b5bccb", 3, rx=6),
              line(10, 20, 10, 32, OUTLINE, 5), line(10, 20, 10, 32, "#8a93a6", 2.5))
    out["chain_link"] = chain
    knot = Svg(28, 28)
    knot.add(circle(14, 14, 10, "#d9a86c", OUTLINE, 3), path("M8,10 Q14,18 20,10", "none", darker("#d9a86c", 0.3), 2))
    out["rope_knot"] = knot
    end = Svg(24, 32)
    end.add(path("M6,2 L18,2 L20,18 Q12,30 4,18 Z", "#d9a86c", OUTLINE, 3),
            line(8, 18, 7, 28, OUTLINE, 2), line(12, 20, 12, 30, OUTLINE, 2), line(16, 18, 17, 28, OUTLINE, 2))
    out["rope_end"] = end
    return out


def anchor_collection():
    out = {}
    pin = Svg(36, 36)
    pin.add(shaded_circle(pin, 18, 18, 14, "#b5bccb", sw=3), line(11, 18, 25, 18, OUTLINE, 3), line(18, 11, 18, 25, OUTLINE, 3))
    out["anchor_pin"] = pin
    bolt = Svg(28, 28)
    bolt.add(poly([(14 + 11 * math.cos(math.radians(a)), 14 + 11 * math.sin(math.radians(a))) for a in range(0, 360, 60)],
                  "#8a93a6", OUTLINE, 3), circle(14, 14, 4, "#dfe4ec", OUTLINE, 2))
    out["anchor_bolt"] = bolt
    ring = Svg(44, 44)
    ring.add(circle(22, 22, 16, "none", OUTLINE, 10), circle(22, 22, 16, "none", "#ffd23f", 5))
    out["anchor_ring"] = ring
    hook = Svg(48, 72, anchor=(0.5, 0.95))
    hook.add(path("M24,6 L24,40 Q24,62 10,58 Q2,54 6,44", "none", OUTLINE, 11),
             path("M24,6 L24,40 Q24,62 10,58 Q2,54 6,44", "none", "#b5bccb", 5), circle(24, 8, 6, "#6b6f7b", OUTLINE, 3))
    out["anchor_hook"] = hook
    plate = Svg(72, 36)
    plate.add(shaded_rect(plate, 3, 3, 66, 30, "#8a93a6", rx=6, sw=3))
    for x in (14, 58):
        plate.add(circle(x, 18, 4, "#dfe4ec", OUTLINE, 2))
    plate.add(circle(36, 18, 6, "#2a2136", None))
    out["anchor_plate"] = plate
    mount = Svg(56, 48, anchor=(0.5, 1.0))
    mount.add(rect(2, 2, 52, 12, "#6b6f7b", OUTLINE, 3, rx=3), path("M14,14 L42,14 L34,38 L22,38 Z", "#8a93a6", OUTLINE, 3),
              circle(28, 36, 7, "#dfe4ec", OUTLINE, 3))
    out["anchor_mount"] = mount
    out["pulley_wheel"] = _pulley()
    return out


def _pulley():
    s = Svg(68, 68)
    s.add(circle(34, 34, 30, "#8a93a6", OUTLINE, 3.5), circle(34, 34, 23, "#b5bccb", OUTLINE, 3),
          circle(34, 34, 7, "#ffd23f", OUTLINE, 3))
    for a in range(0, 360, 90):
        s.add(line(34 + 9 * math.cos(math.radians(a)), 34 + 9 * math.sin(math.radians(a)),
                   34 + 20 * math.cos(math.radians(a)), 34 + 20 * math.sin(math.radians(a)), OUTLINE, 3))
    return s
